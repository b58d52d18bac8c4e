#include "invoices/importacion.h"

#include "common/error_numbers.h"
#include "common/spreadsheet.h"
#include "common/values.h"

#include <cmath>

namespace {

constexpr int kCifrasCantidad = 6;
constexpr int kLargoPrecio = 10;
constexpr int kMaxDescuento = 99;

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

QString Mostrado(const SheetCell& celda) {
    return QStringLiteral("«%1»").arg(celda.AsText());
}

[[noreturn]] void Rechazar(int fila, int columna, const QString& nombre, const SheetCell& celda,
                           const QString& regla) {
    throw FilaRechazada(fila, columna,
                        QStringLiteral("en la columna %1 (%2) hay %3, y %4")
                            .arg(LetraColumna(columna), nombre, Mostrado(celda), regla));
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
    int fila = 1;
    while (fila < hoja.Rows() && !hoja.Text(fila + 1, kColReferencia).isEmpty())
        ++fila;
    if (hoja.Truncated() && fila >= hoja.RowLimit())
        throw AppError(kHojaGrande,
                       QStringLiteral("La hoja tiene más de %1 filas con referencia seguidas: "
                                      "divídala en varios ficheros")
                           .arg(hoja.RowLimit()));
    return fila;
}

FilaImportacion LeerFilaImportacion(const FirstSheet& hoja, int fila) {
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
