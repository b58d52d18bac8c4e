#!/usr/bin/env bash
# Writes the workbooks of invoice lines that the reader is tested against, each by a program
# other than ours (Debian: python3-openpyxl, python3-xlsxwriter, python3-xlwt,
# libreoffice-calc-nogui). The same two rows everywhere, on the first of two sheets:
#   1: P10 | Pintura blanca 1 L | 2 | 8.264 | 0 | Entrega en obra | 15/01/2026 | TRUE | LARGO
#   2: X1  | ="TORNILLO "&"M8"  | =1+1 | =ROUND(18.7/2,2) | 5 | (empty) | =G1+1 | =C2>5
# LARGO is "abcde€" 2000 times: 12000 characters, more than one record of an .xls holds.
# Row 2's formulas: openpyxl saves no result, xlsxwriter saves 0 and asks for a recalculation
# on opening, LibreOffice saves the results (both .xlsx and .xls), xlwt saves none it can be
# trusted with. xlsxwriter_valores.xlsx holds plain values where the import reads and formulas
# (with their results) only in column G. The files are committed; run this only to write them
# again.
# Usage: tests/data/make_workbooks.sh
set -euo pipefail
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

/usr/bin/python3 - "$tmp" <<'EOF'
import datetime, sys
tmp = sys.argv[1]
LARGO = "abcde€" * 2000

import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Lineas"
ws.append(["P10", "Pintura blanca 1 L", 2, 8.264, 0, "Entrega en obra",
           datetime.date(2026, 1, 15), True, LARGO])
ws.append(["X1", '="TORNILLO "&"M8"', "=1+1", "=ROUND(18.7/2,2)", 5, None, "=G1+1", "=C2>5"])
ws["G1"].number_format = "dd/mm/yyyy"
ws["G2"].number_format = "dd/mm/yyyy"
wb.create_sheet("Otra")["A1"] = "OTRA HOJA"
wb.save("openpyxl.xlsx")
wb.save(tmp + "/libreoffice.xlsx")

import xlsxwriter
wb = xlsxwriter.Workbook("xlsxwriter.xlsx")
ws = wb.add_worksheet("Lineas")
fecha = wb.add_format({"num_format": "dd/mm/yyyy"})
ws.write_row(0, 0, ["P10", "Pintura blanca 1 L", 2, 8.264, 0, "Entrega en obra"])
ws.write_datetime(0, 6, datetime.datetime(2026, 1, 15), fecha)
ws.write_boolean(0, 7, True)
ws.write_string(0, 8, LARGO)
ws.write_string(1, 0, "X1")
ws.write_formula(1, 1, '="TORNILLO "&"M8"')
ws.write_formula(1, 2, "=1+1")
ws.write_formula(1, 3, "=ROUND(18.7/2,2)")
ws.write_number(1, 4, 5)
ws.write_formula(1, 6, "=G1+1", fecha)
ws.write_formula(1, 7, "=C2>5")
wb.add_worksheet("Otra").write(0, 0, "OTRA HOJA")
wb.close()

# Plain values in the columns the import reads, a formula with its right result beside them:
# the workbook still asks for a recalculation on opening.
wb = xlsxwriter.Workbook("xlsxwriter_valores.xlsx")
ws = wb.add_worksheet("Lineas")
ws.write_row(0, 0, ["P10", "Pintura blanca 1 L", 2, 8.264, 0, "Entrega en obra"])
ws.write_formula(0, 6, "=C1*D1", None, 16.528)
ws.write_row(1, 0, ["X1", "Tornillo M8", 2, 9.35, 5])
ws.write_formula(1, 6, "=C2*D2", None, 18.7)
wb.close()

import xlwt
wb = xlwt.Workbook()
ws = wb.add_sheet("Lineas")
fecha = xlwt.easyxf(num_format_str="dd/mm/yyyy")
for c, v in enumerate(["P10", "Pintura blanca 1 L", 2, 8.264, 0, "Entrega en obra"]):
    ws.write(0, c, v)
ws.write(0, 6, datetime.date(2026, 1, 15), fecha)
ws.write(0, 7, True)
ws.write(0, 8, LARGO)
ws.write(1, 0, "X1")
ws.write(1, 1, xlwt.Formula('"TORNILLO "&"M8"'))
ws.write(1, 2, xlwt.Formula("1+1"))
ws.write(1, 3, xlwt.Formula("ROUND(18.7/2;2)"))
ws.write(1, 4, 5)
ws.write(1, 6, xlwt.Formula("G1+1"), fecha)
ws.write(1, 7, xlwt.Formula("C2>5"))
wb.add_sheet("Otra").write(0, 0, "OTRA HOJA")
wb.save("xlwt.xls")
EOF

# LibreOffice opens the workbook without results, calculates it and saves the results.
soffice --headless -env:UserInstallation="file://$tmp/perfil" --convert-to xlsx \
  --outdir "$tmp/xlsx" "$tmp/libreoffice.xlsx" >/dev/null
soffice --headless -env:UserInstallation="file://$tmp/perfil" --convert-to xls \
  --outdir "$tmp/xls" "$tmp/libreoffice.xlsx" >/dev/null
cp "$tmp/xlsx/libreoffice.xlsx" libreoffice.xlsx
cp "$tmp/xls/libreoffice.xls" libreoffice.xls
ls -l openpyxl.xlsx xlsxwriter.xlsx xlsxwriter_valores.xlsx xlwt.xls libreoffice.xlsx libreoffice.xls
