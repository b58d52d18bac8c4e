/*
 * Prints a built account listing as sheets. The constructor counts the sheets and decides whether
 * the company letterhead is printed. Copia gives a print job three steps for one copy.
 * EmpezarCopia resets the counters, sets the font and prints the first header; Cuerpo prints the
 * extract lines, opening a new sheet with a continuation mark and a fresh header; Totales pads the
 * last sheet and prints the total. hoja_ and contador_ carry from step to step, so the three must
 * run in that order on the same object.
 */
#include "listings/listado_print.h"

#include "common/app_error.h"
#include "common/ediciones.h"
#include "common/error_numbers.h"
#include "common/printer.h"
#include "common/values.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kBloque = QStringLiteral("membrete_listado");
constexpr int kLineasMembrete = 3;
// The sheet's extract lines and the blank lines under them make this many on the last sheet.
constexpr int kLineasUltimaHoja = 37;

QString Blancos(int n) {
    return QString(std::max(0, n), QLatin1Char(' '));
}

QString Raya() {
    return QString(80, QLatin1Char('_'));
}

// A letterhead line of the edition: the fixed text (its leading blanks and words, padded or cut
// to its width) and the blanks that follow it.
struct LineaMembrete {
    QString fijo;
    int separacion = 0;
};

// The block is read twice: the parsed lines give each text, and the raw JSON array gives its
// optional "ancho" (the text's own length when absent) and "separacion" (0 when absent). With
// ancho 10, a 4-character text is padded to 10 and a 12-character one is cut to its first 10.
// Either form holding other than three lines throws AppError.
std::vector<LineaMembrete> LeerMembrete(const QString& codigoEmpresa, const QDate& hoy) {
    const std::vector<LineaEdicion> lineas = BloqueEdicion(codigoEmpresa, kBloque, hoy);
    const QJsonArray crudas = BloqueEdicionJson(codigoEmpresa, kBloque, hoy).toArray();
    if (lineas.size() != kLineasMembrete || crudas.size() != kLineasMembrete)
        throw AppError(kErrDatosNoValidos,
                       QStringLiteral("Datos de edición no válidos: %1/%2 debe tener tres "
                                      "líneas")
                           .arg(EdicionDe(codigoEmpresa), kBloque));
    std::vector<LineaMembrete> membrete;
    for (int i = 0; i < kLineasMembrete; ++i) {
        const QJsonObject o = crudas[i].toObject();
        const QString texto = lineas[i].Texto();
        const int ancho = o.value(QStringLiteral("ancho")).toInt(static_cast<int>(texto.size()));
        membrete.push_back(
            {Rellena(texto, ancho).left(ancho), o.value(QStringLiteral("separacion")).toInt()});
    }
    return membrete;
}

} // namespace

int HojasListado(int lineas) {
    // Each break leaves 35 lines behind it and comes only while two or more lines would follow
    // the 35th, so the last sheet holds up to 36.
    const int resto = lineas - (kLineasHoja + 1);
    // Worked: 0 to 36 lines give 1 sheet; 37 give resto 1 and 1 + 35/35 = 2; 71 give 2 (35, then
    // 36); 72 give resto 36 and 1 + 70/35 = 3, the same breaks Cuerpo makes.
    return resto <= 0 ? 1 : 1 + (resto + kLineasHoja - 1) / kLineasHoja;
}

bool TieneMembreteListado(const QString& codigoEmpresa, const QDate& hoy) {
    if (codigoEmpresa.isEmpty())
        return false;
    const QJsonValue bloque = BloqueEdicionJson(codigoEmpresa, kBloque, hoy);
    return !bloque.isUndefined() && !bloque.isNull();
}

void MembreteListado(Printer& printer, const QString& codigoEmpresa, const QDate& hoy, int hoja,
                     int hojas) {
    // The block is read and checked again for every sheet, so a block that is not three lines
    // throws from within the print.
    const std::vector<LineaMembrete> m = LeerMembrete(codigoEmpresa, hoy);
    printer.Print(m[0].fijo);
    printer.Print(m[1].fijo + Blancos(m[1].separacion) + QStringLiteral("Fecha de emisión: ") +
                  FormatFecha(hoy));
    printer.Print(m[2].fijo + Blancos(m[2].separacion) + QStringLiteral("Hoja Nº: ") +
                  QString::number(hoja) + QLatin1Char('/') + QString::number(hojas));
}

// The sheet count is fixed once, from the line count. The letterhead prints only for a company
// that has the block and is not in the variant's sinMembrete list.
ImpresionListado::ImpresionListado(const VarianteListado& variante, ImpresoListado datos,
                                   const QDate& hoy)
    : variante_(variante), datos_(std::move(datos)), hoy_(hoy),
      hojas_(HojasListado(static_cast<int>(datos_.lineas.size()))),
      membrete_(TieneMembreteListado(datos_.codigoEmpresa, hoy) &&
                !variante.sinMembrete.contains(datos_.codigoEmpresa)) {}

std::vector<std::function<void(Printer&)>>
ImpresionListado::Copia(std::function<void(int)> trasLinea) {
    return {[this](Printer& p) { EmpezarCopia(p); },
            [this, trasLinea = std::move(trasLinea)](Printer& p) { Cuerpo(p, trasLinea); },
            [this](Printer& p) { Totales(p); }};
}

void ImpresionListado::EmpezarCopia(Printer& printer) {
    hoja_ = 0;
    contador_ = 1;
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(11);
    Cabecera(printer);
}

void ImpresionListado::Cabecera(Printer& printer) {
    // hoja_ advances only with a letterhead, the one place the sheet number is printed.
    if (membrete_) {
        ++hoja_;
        MembreteListado(printer, datos_.codigoEmpresa, hoy_, hoja_, hojas_);
    }
    const PeriodoListado& p = datos_.periodo;
    printer.Print(Blancos(59) + QStringLiteral("Ejercicio: ") + datos_.ejercicio);
    printer.Print();
    printer.Print();
    printer.Print(variante_.titulo);
    for (int i = 0; i < 3; ++i)
        printer.Print();
    printer.Print(Blancos(42) + variante_.etiquetaParte +
                  (datos_.unaParte ? datos_.codigo : QStringLiteral("TODOS")));
    printer.Print(QStringLiteral("PERIODO:"));
    printer.Print(Blancos(10) + QStringLiteral("DEL ") + p.diaIni + QLatin1Char('/') + p.mesIni +
                  QLatin1Char('/') + p.anoIni);
    const QString al = Blancos(10) + QStringLiteral(" AL ") + p.diaFin + QLatin1Char('/') +
                       p.mesFin + QLatin1Char('/') + p.anoFin;
    // The one-party block puts the fiscal name, cut to 34 characters, on the AL line and the
    // address at column 43. Either branch prints four lines here, so the column header lands on
    // the same line.
    if (datos_.unaParte) {
        printer.Print(al + Blancos(17) + datos_.nombreFiscal.left(34));
        printer.Print(Blancos(42) + datos_.domicilio.left(34));
        printer.Print(Blancos(42) + datos_.codigoPostal + Blancos(3) + datos_.poblacion);
        printer.Print(Blancos(42) + datos_.provincia);
    } else {
        printer.Print(al);
        for (int i = 0; i < 3; ++i)
            printer.Print();
    }
    printer.Print();
    printer.Print();
    printer.Print(QStringLiteral("APUNTE FECHA      DESCRIPCION                   EST.    DEBE     "
                                 "HABER     SALDO"));
    printer.Print(Raya());
}

void ImpresionListado::Cuerpo(Printer& printer, const std::function<void(int)>& trasLinea) {
    const int n = static_cast<int>(datos_.lineas.size());
    contador_ = 1;
    for (int i = 0; i < n;) {
        printer.Print(datos_.lineas[i]);
        ++i;
        ++contador_;
        // contador_ is 36 once 35 lines are on the sheet. The break comes only if two or more
        // lines remain, so a single last line stays as this sheet's 36th rather than open a sheet
        // alone.
        if (contador_ == kLineasHoja + 1 && n - i >= 2) {
            printer.Print(Blancos(20) + QStringLiteral("... Continúa ...->"));
            printer.Print(Raya());
            printer.Print();
            printer.NewPage();
            Cabecera(printer);
            contador_ = 1;
        }
        if (trasLinea)
            trasLinea(i - 1);
    }
}

void ImpresionListado::Totales(Printer& printer) {
    // contador_ is one more than the lines on the last sheet: 10 lines print blanks for c = 11 to
    // 37 (27 blanks), 36 lines print one, so the rule and total fall on the same line of every
    // last sheet.
    for (int c = contador_; c <= kLineasUltimaHoja; ++c)
        printer.Print();
    printer.Print(Raya());
    // 31 blanks, the 17-character caption and 32 blanks make 80 columns; ColocaHasta then writes
    // the balance to end at column 80 over the trailing blanks.
    printer.Print(ColocaHasta(Blancos(31) + QStringLiteral("T O T A L E S ...") + Blancos(32),
                              datos_.saldo.Str(), 80));
}
