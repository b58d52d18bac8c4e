#!/bin/sh
# Package text files written by other software, for the reading tests:
#  utf8/    the golden files turned into UTF-8 by iconv, as a modern editor would save them;
#  cp1252/  one note written by python3 in Windows-1252 with bare LF line ends.
set -e
cd "$(dirname "$0")"
mkdir -p utf8 cp1252
for f in pedidoC.txt pedidoD.txt; do
    iconv -f WINDOWS-1252 -t UTF-8 ../golden/$f > utf8/$f
done
python3 - <<'PY'
cabecera = [" 4 ", "AV", " 2026 ", " 31 ", "02/01/2026", " 0 ", "", " 1 ", "", "", "P",
            "12345678Z", "JOSÉ MUÑOZ PEÑA", "AVDA. DE LA CONSTITUCIÓN, 3 1º", "ALCALÁ DE HENARES",
            "28801", "MADRID", "ESPAÑA", "CON", " 1 ", "", "", "", "", " 31 ", "", "", "", "", "",
            "", " 0 ", " 0 ", " 10 ", " 0 ", " 0 ", "", " 21 ", " 0 ", " 0 ", "0", ""]
linea = [" 4 ", "AV", " 2026 ", " 31 ", "", "CAÑO12", "CAÑERÍA ½\" €", " 2 ", " 5 ", "", "",
         " 10 ", " 0 ", " 0 ", " 10 ", "1", " 0 ", " 0 ", "00", "00", "00", "00", " 31 ", " 1 ",
         "1"]
assert len(cabecera) == 42 and len(linea) == 25
for nombre, valores in (("pedidoC.txt", cabecera), ("pedidoD.txt", linea)):
    with open("cp1252/" + nombre, "w", encoding="cp1252", newline="\n") as f:
        f.write("".join(v + "\n" for v in valores))
PY
