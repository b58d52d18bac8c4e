/*
 * Reads and writes the counter rows of table series through statements with bound values, each row
 * keyed by kind 'VN', year, shop and series. Leer runs the select and returns the counter of the
 * first row found, or nothing without a row. Escribir inserts or updates, and the caller chooses
 * which from what Leer saw. The reading calls work anywhere, while RegistrarNumero, TomarNumero
 * and ElevarContador first demand an open transaction and then read and write inside it.
 */
#include "documents/series_table.h"

#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"

#include <algorithm>
#include <optional>

namespace {

// SQLITE_MISUSE: a caller that writes a counter outside its document's transaction.
constexpr int kFueraDeTransaccion = 21;

// The statements as the screens have always written them, values bound.
Sentencia Seleccion(const Contador& c) {
    Sentencia s(
        QStringLiteral("SELECT * FROM series WHERE tipo_series = 'VN' AND ejercicio_series = "));
    s.Valor(ValorSql::Entero(c.ejercicio))
        .Fijo(QStringLiteral(" AND tienda_series = "))
        .Valor(ValorSql::Entero(c.tienda))
        .Fijo(QStringLiteral(" AND serie_series = "))
        .Valor(ValorSql::Texto(c.serie));
    return s;
}

std::optional<qint64> Leer(const Contador& c) {
    Consulta q = Seleccion(c).Consultar(Db());
    // The counter is the fifth column of the table.
    const int contador = q.ColumnaExigida(QStringLiteral("contador_series"), 4);
    if (!q.Siguiente())
        return std::nullopt;
    return static_cast<qint64>(q.Numero(contador));
}

void Escribir(const Contador& c, bool existe, qint64 numero) {
    // existe must reflect the read just made in the same transaction: inserting a key that already
    // has a row would collide with the unique index on the four key columns.
    if (!existe) {
        Sentencia::Insertar(QStringLiteral("series"),
                            {QStringLiteral("tipo_series"), QStringLiteral("ejercicio_series"),
                             QStringLiteral("tienda_series"), QStringLiteral("serie_series"),
                             QStringLiteral("contador_series")},
                            {ValorSql::Texto(QStringLiteral("VN")), ValorSql::Entero(c.ejercicio),
                             ValorSql::Entero(c.tienda), ValorSql::Texto(c.serie),
                             ValorSql::Entero(numero)})
            .Ejecutar(Db());
        return;
    }
    Sentencia s(QStringLiteral("UPDATE series SET contador_series = "));
    s.Valor(ValorSql::Entero(numero))
        .Fijo(QStringLiteral(" WHERE tipo_series = 'VN' AND ejercicio_series = "))
        .Valor(ValorSql::Entero(c.ejercicio))
        .Fijo(QStringLiteral(" AND tienda_series = "))
        .Valor(ValorSql::Entero(c.tienda))
        .Fijo(QStringLiteral(" AND serie_series = "))
        .Valor(ValorSql::Texto(c.serie))
        .Ejecutar(Db());
}

void ExigirTransaccion() {
    // Checked before the read, so a call outside a transaction fails without having read or
    // written anything.
    if (!Db().InTransaction())
        throw DbError(kFueraDeTransaccion,
                      QStringLiteral("El contador de documentos solo se escribe al guardar el "
                                     "documento"));
}

} // namespace

Contador ContadorFactura(int ejercicio) {
    return {ejercicio, 0, QStringLiteral("FD")};
}

Contador ContadorAlbaran(int ejercicio, int tienda) {
    return {ejercicio, tienda, QStringLiteral("AV")};
}

Contador ContadorTicket(int ejercicio, int tienda) {
    return {ejercicio, tienda, QStringLiteral("TI")};
}

qint64 UltimoNumero(const Contador& c) {
    return Leer(c).value_or(0);
}

bool ExisteContador(const Contador& c) {
    return Leer(c).has_value();
}

qint64 ProponerNumero(const Contador& c) {
    return UltimoNumero(c) + 1;
}

qint64 RegistrarNumero(const Contador& c, qint64 mostrado) {
    ExigirTransaccion();
    // Read again inside the transaction, which holds the file's write lock: nobody can take
    // a number between this read and the write below.
    const std::optional<qint64> guardado = Leer(c);
    // Shown 12 and stored 11 gives max(12, 12) = 12, so the shown number stands. Shown 12 and
    // stored 12, because another document took it, gives max(12, 13) = 13. With no row the stored
    // value counts as 0, so shown 0 gives 1.
    const qint64 numero = std::max(mostrado, guardado.value_or(0) + 1);
    Escribir(c, guardado.has_value(), numero);
    return numero;
}

qint64 TomarNumero(const Contador& c) {
    // With 0 as the shown number, stored + 1 always wins the max, since it is at least 1.
    return RegistrarNumero(c, 0);
}

void ElevarContador(const Contador& c, qint64 n) {
    ExigirTransaccion();
    const std::optional<qint64> guardado = Leer(c);
    // An equal counter is not written either. Raising to n never lowers a row that other documents
    // pushed further.
    if (guardado && *guardado >= n)
        return;
    Escribir(c, guardado.has_value(), n);
}

QString AvisoNumeroAsignado(qint64 mostrado, qint64 asignado, const QString& picture) {
    return QStringLiteral("Se ha asignado el número %1 porque el %2 ya estaba usado.")
        .arg(Format(static_cast<double>(asignado), picture),
             Format(static_cast<double>(mostrado), picture));
}
