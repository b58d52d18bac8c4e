#!/bin/sh
# Package text files written by other software, for the reading tests:
#  utf8/    the golden files turned into UTF-8 by iconv, as a modern editor would save them;
#  cp1252/  one note written by python3 in Windows-1252 with bare LF line ends;
#  ambiguo/ a package packed by python3's zipfile with two pedidoC.zip (see below).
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

# ambiguo/pedido.jpg: pedidoC.zip twice, under names that differ only in letter case
# (PEDIDOC.ZIP first, with another note number), and pedidoD.zip.
python3 - <<'PY'
import io, os, zipfile

def zip_de(nombre, texto):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(nombre, texto)
    return b.getvalue()

cabeceras = open("cp1252/pedidoC.txt", "rb").read()
lineas = open("cp1252/pedidoD.txt", "rb").read()
otra = cabeceras.replace(b" 31 \n", b" 32 \n")
os.makedirs("ambiguo", exist_ok=True)
with zipfile.ZipFile("ambiguo/pedido.jpg", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("PEDIDOC.ZIP", zip_de("pedidoC.txt", otra))
    z.writestr("pedidoC.zip", zip_de("pedidoC.txt", cabeceras))
    z.writestr("pedidoD.zip", zip_de("pedidoD.txt", lineas))
PY
