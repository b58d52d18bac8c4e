// The printed account listing: sheets of 80 columns in Courier New 11, each opening with the
// company's listing letterhead (with the issue date and the sheet number), the year, the title,
// the party and the period, and the column header; then up to 35 lines of the extract and a
// continuation mark, the last sheet closing with the total. Every copy is printed whole and
// numbers its sheets from 1.
//
// A copy is one document whose sheets are its pages (a PDF holds the whole copy).
#pragma once

#include "listings/listado.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

class Printer;

// What the print takes from the screen.
struct ImpresoListado {
    QString codigoEmpresa;
    QString ejercicio;
    PeriodoListado periodo;
    // One party chosen: its block (code, fiscal name, address) is printed; else "TODOS".
    bool unaParte = false;
    QString codigo;
    QString nombreFiscal;
    QString domicilio;
    QString codigoPostal;
    QString poblacion;
    QString provincia;
    // The extract as the list shows it, and the final balance.
    QStringList lineas;
    Money saldo;
};

// Extract lines on a sheet; the last sheet takes one more rather than leave a single line for
// a sheet of its own.
inline constexpr int kLineasHoja = 35;
// The sheets a copy of an extract of so many lines takes (an empty extract: one).
int HojasListado(int lineas);

// The listing letterhead of a company code (edition data, block "membrete_listado"): whether the
// code has one, and its three lines in the printer's current font: the company line; the
// underline and the issue date; the second company line and "Hoja Nº: sheet/sheets". An empty
// code (config.ini not read) has none.
bool TieneMembreteListado(const QString& codigoEmpresa, const QDate& hoy);
void MembreteListado(Printer& printer, const QString& codigoEmpresa, const QDate& hoy, int hoja,
                     int hojas);

class ImpresionListado {
public:
    ImpresionListado(const VarianteListado& variante, ImpresoListado datos, const QDate& hoy);

    int Hojas() const { return hojas_; }

    // The three parts of one copy, in order: the font and the first header; the body (calling
    // `trasLinea` with the index of each extract line after printing it); the closing lines.
    std::vector<std::function<void(Printer&)>> Copia(std::function<void(int)> trasLinea);

    // Each part on its own.
    void EmpezarCopia(Printer& printer);
    void Cabecera(Printer& printer);
    void Cuerpo(Printer& printer, const std::function<void(int)>& trasLinea);
    void Totales(Printer& printer);

private:
    const VarianteListado& variante_;
    ImpresoListado datos_;
    QDate hoy_;
    int hojas_;
    bool membrete_;
    int hoja_ = 0;     // the sheet number of this copy
    int contador_ = 1; // the line counter of the current sheet
};
