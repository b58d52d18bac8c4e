#include "invoices/importacion.h"

#include "common/error_numbers.h"
#include "common/spreadsheet.h"
#include "common/values.h"

#include <cmath>

namespace {

constexpr int kCifrasCantidad = 6;
constexpr int kLargoPrecio = 10;
constexpr int kMaxDescuento = 99;
// The texts: a reference or the longest bar code the look-up finds, a description as long as
// the catalogue's, one line of the long description.
constexpr int kLargoReferencia = 20;
constexpr int kLargoDescripcion = 50;
constexpr int kLargoDescripcionLarga = 255;

bool SoloCifras(const QString& texto, int maximo) {
    if (texto.isEmpty() || texto.size() > maximo)
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A whole number from 0 to `maximo`, as a cell gives it: a number, or a text of digits.
std::optional<QString> Entero(const SheetCell& celda, double maximo, int cifras) {
    if (celda.kind == SheetCell::Number) {
        if (celda.number >= 0 && celda.number <= maximo && std::floor(celda.number) == celda.number)
            return NumStr(celda.number);
        return std::nullopt;
    }
    const QString texto = celda.text.trimmed();
    if (SoloCifras(texto, cifras) && Val(texto) <= maximo)
        return texto;
    return std::nullopt;
}

std::optional<QString> Precio(const SheetCell& celda) {
    double valor = 0;
    if (celda.kind == SheetCell::Number) {
        valor = celda.number;
    } else {
        const QString texto = celda.text.trimmed();
        if (!IsNumeric(texto))
            return std::nullopt;
        valor = Val(texto);
    }
    QString precio = NumStr(valor);
    // More decimals than any amount of the program holds: rounded to thousandths.
    if (precio.size() > kLargoPrecio)
        precio = NumStr(Redondear(valor, 3));
    if (precio.size() > kLargoPrecio)
        return std::nullopt;
    return precio;
}

// A cell as a message quotes it: a long text by its beginning.
QString Mostrado(const SheetCell& celda) {
    constexpr int kMostrado = 30;
    const QString texto = celda.AsText();
    if (texto.size() > kMostrado || celda.cut)
        return QStringLiteral("«%1…»").arg(texto.left(kMostrado));
    return QStringLiteral("«%1»").arg(texto);
}

[[noreturn]] void Rechazar(int fila, int columna, const QString& nombre, const SheetCell& celda,
                           const QString& regla) {
    throw FilaRechazada(fila, columna,
                        QStringLiteral("en la columna %1 (%2) hay %3, y %4")
                            .arg(LetraColumna(columna), nombre, Mostrado(celda), regla));
}

// A text too long for its column, told by its length.
[[noreturn]] void Rechazar(int fila, int columna, const QString& nombre, const SheetCell& celda,
                           const QString& largo, const QString& regla) {
    throw FilaRechazada(fila, columna,
                        QStringLiteral("en la columna %1 (%2) hay %3 (%4), y %5")
                            .arg(LetraColumna(columna), nombre, largo, Mostrado(celda), regla));
}

} // namespace

FilaRechazada::FilaRechazada(int fila, int columna, const QString& description)
    : AppError(kErrValorNoValido, description), fila_(fila), columna_(columna) {}

QString LetraColumna(int columna) {
    QString letras;
    for (int n = columna; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

int UltimaFilaImportacion(const FirstSheet& hoja) {
    // A reference that is a formula without its result is no empty cell: the row is entered,
    // and refused for it.
    const auto sigue = [&](int fila) {
        const SheetCell& celda = hoja.Cell(fila, kColReferencia);
        return celda.kind == SheetCell::Unsaved || !celda.AsText().isEmpty();
    };
    int fila = 1;
    while (fila < hoja.Rows() && sigue(fila + 1))
        ++fila;
    if (hoja.Truncated() && fila >= hoja.RowLimit())
        throw AppError(kHojaGrande,
                       QStringLiteral("La hoja tiene más de %1 filas con referencia seguidas: "
                                      "divídala en varios ficheros")
                           .arg(hoja.RowLimit()));
    return fila;
}

FilaImportacion LeerFilaImportacion(const FirstSheet& hoja, int fila) {
    const struct {
        int columna;
        const char* nombre;
        int largo; // the longest text the line takes from it
    } columnas[] = {
        {kColReferencia, "referencia", kLargoReferencia},
        {kColDescripcion, "descripción", kLargoDescripcion},
        {kColCantidad, "cantidad", 0},
        {kColPrecio, "precio", 0},
        {kColDescuento, "descuento", 0},
        {kColDescripcionLarga, "descripción larga", kLargoDescripcionLarga},
    };
    for (const auto& c : columnas) {
        const SheetCell& celda = hoja.Cell(fila, c.columna);
        const QString nombre = QString::fromUtf8(c.nombre);
        // What the sheet shows there is not in the file: never a blank or a 0 in its place.
        if (celda.kind == SheetCell::Unsaved)
            throw FilaRechazada(
                fila, c.columna,
                hoja.AsksRecalculation()
                    // Its result may well be saved, but not as the sheet will show it.
                    ? QStringLiteral("en la columna %1 (%2) hay una fórmula, y el libro pide "
                                     "que sus fórmulas se calculen de nuevo al abrirlo, así que "
                                     "el resultado guardado puede no ser el que muestra la "
                                     "hoja; abra el libro con su programa de hojas de cálculo, "
                                     "guárdelo y vuelva a importarlo")
                          .arg(LetraColumna(c.columna), nombre)
                    : QStringLiteral("en la columna %1 (%2) hay una fórmula cuyo resultado no "
                                     "está guardado en el libro; calcule y guarde el libro "
                                     "antes de importarlo")
                          .arg(LetraColumna(c.columna), nombre));
        const qsizetype largo = celda.AsText().size();
        if (c.largo > 0 && (largo > c.largo || celda.cut))
            Rechazar(
                fila, c.columna, nombre, celda,
                (celda.cut ? QStringLiteral("un texto de más de %1 caracteres").arg(largo)
                           : QStringLiteral("un texto de %1 caracteres").arg(largo)),
                QStringLiteral("la %1 admite como mucho %2 caracteres").arg(nombre).arg(c.largo));
    }

    FilaImportacion f;
    f.fila = fila;
    f.referencia = UCase(hoja.Text(fila, kColReferencia));
    f.descripcion = UCase(hoja.Text(fila, kColDescripcion));
    f.descripcionLarga = hoja.Text(fila, kColDescripcionLarga);

    // The three numbers, each with the rule of its box.
    const struct {
        int columna;
        const char* nombre;
        std::optional<QString> (*regla)(const SheetCell&);
        const char* explicacion;
        QString* destino;
    } numeros[] = {
        {kColCantidad, "cantidad",
         [](const SheetCell& c) { return Entero(c, 999999, kCifrasCantidad); },
         "la cantidad ha de ser un número entero de unidades, de 0 a 999999", &f.cantidad},
        {kColPrecio, "precio", Precio,
         "el precio ha de ser un número escrito con punto decimal (8.26), de hasta 10 caracteres",
         &f.precio},
        {kColDescuento, "descuento", [](const SheetCell& c) { return Entero(c, kMaxDescuento, 2); },
         "el descuento ha de ser un número entero de 0 a 99", &f.descuento},
    };
    for (const auto& n : numeros) {
        const SheetCell& celda = hoja.Cell(fila, n.columna);
        if (celda.AsText().trimmed().isEmpty())
            continue; // an empty box
        const std::optional<QString> valor = n.regla(celda);
        if (!valor)
            Rechazar(fila, n.columna, QString::fromUtf8(n.nombre), celda,
                     QString::fromUtf8(n.explicacion));
        *n.destino = *valor;
    }
    return f;
}
