#!/bin/sh
# Package text files written by other software, for the reading tests:
#  utf8/    the golden files turned into UTF-8 by iconv, as a modern editor would save them;
#  cp1252/  one note written by python3 in Windows-1252 with bare LF line ends;
#  ambiguo/ a package packed by python3's zipfile with two pedidoC.zip (see below).
# scripts/golden runs it after making the golden files again.
set -e
cd "$(dirname "$0")"
mkdir -p utf8 cp1252
for f in pedidoC.txt pedidoD.txt; do
    iconv -f WINDOWS-1252 -t UTF-8 ../golden/$f > utf8/$f
done
python3 - <<'PY'
import re

# The columns of the header and of the line, in table order, as the program lists them: a value
# for each named below, and for any other column (one added since) what a writer leaves in it,
# an empty text or a zero.
def columnas(macro):
    lineas = open("../../../src/documents/document_rows.h", encoding="utf-8").read().split("\n")
    k = next(i for i, l in enumerate(lineas) if l.startswith("#define " + macro + "(X)"))
    cols = []
    while lineas[k].rstrip().endswith("\\"):
        k += 1
        m = re.search(r"X\((\w+),\s*\w+,\s*(\w+),", lineas[k])
        cols.append((m.group(1), m.group(2)))
    return cols

def registro(macro, valores):
    cols = columnas(macro)
    assert set(valores) <= {c for c, _ in cols}, set(valores) - {c for c, _ in cols}
    textos = ("Texto", "Mayusculas", "Fecha")
    return [valores.get(c, "" if tipo in textos else " 0 ") for c, tipo in cols]

cabecera = registro("CABECERA_DOCUMENTO_COLUMNS", {
    "tienda": " 4 ", "serie": "AV", "ejercicio": " 2026 ", "numero": " 31 ",
    "fecha": "02/01/2026", "almacen": " 1 ", "estado": "P", "nif": "12345678Z",
    "nombre_fiscal": "JOSÉ MUÑOZ PEÑA", "domicilio": "AVDA. DE LA CONSTITUCIÓN, 3 1º",
    "poblacion": "ALCALÁ DE HENARES", "codigo_postal": "28801", "provincia": "MADRID",
    "nacionalidad": "ESPAÑA", "forma_pago": "CON", "recibos": " 1 ", "pedido": " 31 ",
    "total_bruto": " 10 ", "iva": " 21 ", "contabilizada": "0"})
linea = registro("LINEA_DOCUMENTO_COLUMNS", {
    "tienda": " 4 ", "serie": "AV", "ejercicio": " 2026 ", "numero": " 31 ",
    "referencia": "CAÑO12", "descripcion": "CAÑERÍA ½\" €", "unidades": " 2 ", "pvp_neto": " 5 ",
    "importe": " 10 ", "neto": " 10 ", "impresion": "1", "division": "00",
    "gran_familia": "00", "familia": "00", "articulo": "00", "pedido": " 31 ", "almacen": " 1 ",
    "tratado": "1"})
for nombre, valores in (("pedidoC.txt", cabecera), ("pedidoD.txt", linea)):
    with open("cp1252/" + nombre, "w", encoding="cp1252", newline="\n") as f:
        f.write("".join(v + "\n" for v in valores))
PY

# ambiguo/pedido.jpg: pedidoC.zip twice, under names that differ only in letter case
# (PEDIDOC.ZIP first, with another note number), and pedidoD.zip.
python3 - <<'PY'
import io, os, zipfile

# Each entry dated the same, so that making the package again changes it only where its texts
# change.
def entrada(z, nombre, texto):
    z.writestr(zipfile.ZipInfo(nombre, date_time=(2026, 3, 15, 10, 0, 0)), texto,
               compress_type=zipfile.ZIP_DEFLATED)

def zip_de(nombre, texto):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w") as z:
        entrada(z, nombre, texto)
    return b.getvalue()

cabeceras = open("cp1252/pedidoC.txt", "rb").read()
lineas = open("cp1252/pedidoD.txt", "rb").read()
otra = cabeceras.replace(b" 31 \n", b" 32 \n")
os.makedirs("ambiguo", exist_ok=True)
with zipfile.ZipFile("ambiguo/pedido.jpg", "w") as z:
    entrada(z, "PEDIDOC.ZIP", zip_de("pedidoC.txt", otra))
    entrada(z, "pedidoC.zip", zip_de("pedidoC.txt", cabeceras))
    entrada(z, "pedidoD.zip", zip_de("pedidoD.txt", lineas))
PY
