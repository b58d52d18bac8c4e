/*
 * Stores, changes and reads delivery notes in the header table and the line table, each statement
 * built as a Sentencia from fixed text with every value bound through Valor. PorClave appends the
 * four key columns tienda, serie, ejercicio and numero, so each keyed call reaches one note's
 * header or its lines; PorCliente filters by NIF instead. EscribirAlbaran inserts the lines before
 * the header, and BorrarAlbaran deletes the header before the lines. Readers either fill
 * CabeceraAlbaran and LineaAlbaran through LectorCabeceras and LectorLineas, or return raw values
 * in table column order through ValoresEnOrden.
 */
#include "delivery_notes/albaranes_table.h"

#include "common/database.h"
#include "common/statement.h"

namespace {

using V = ValorSql;

// The helpers here take table and column names from TablasAlbaran; the literal statements further
// down name the same tables directly.
const TablasDocumento& Tablas() {
    return TablasAlbaran();
}

// The inserts of a header and of a line, their texts made once (a receive stores thousands).
const Sentencia& InsercionCabecera() {
    // The static is built on the first call only; later inserts reuse it and only bind new values
    // through ConValores.
    static const Sentencia s = Sentencia::Insercion(Tablas().cabecera, Tablas().ColumnasCab());
    return s;
}
const Sentencia& InsercionLinea() {
    static const Sentencia s = Sentencia::Insercion(Tablas().detalle, Tablas().ColumnasDet());
    return s;
}

// " WHERE" and the four key columns of the header or of the lines.
Sentencia& PorClave(Sentencia& s, const ClaveAlbaran& k, bool cabecera) {
    // col picks the header's or the lines' name for the same field, so one key builder serves both
    // tables.
    const auto col = [&](const char* campo) {
        return cabecera ? Tablas().Cab(campo) : Tablas().Det(campo);
    };
    // Each key part is bound as a value, not pasted into the text: tienda as DosCifras, serie as
    // text, ejercicio and numero as integers.
    return s.Fijo(QStringLiteral(" WHERE ") + col("tienda") + QStringLiteral(" = "))
        .Valor(V::DosCifras(k.tienda))
        .Fijo(QStringLiteral(" AND ") + col("serie") + QStringLiteral(" = "))
        .Valor(V::Texto(k.serie))
        .Fijo(QStringLiteral(" AND ") + col("ejercicio") + QStringLiteral(" = "))
        .Valor(V::Entero(k.ejercicio))
        .Fijo(QStringLiteral(" AND ") + col("numero") + QStringLiteral(" = "))
        .Valor(V::Entero(k.numero));
}

// The customer's notes: those of its NIF, or of every other NIF when the NIF is "*".
Sentencia& PorCliente(Sentencia& s, const QString& nif) {
    // With "*" the bound value is "*" itself, so the <> test keeps every note whose NIF is
    // anything but that literal.
    return s
        .Fijo(nif == u"*" ? QStringLiteral(" WHERE nif_cabecera_albaran_venta <> ")
                          : QStringLiteral(" WHERE nif_cabecera_albaran_venta = "))
        .Valor(V::Texto(nif));
}

// The values of every row of a query, in the order of the table's columns, as stored (Null
// included).
template <size_t N>
std::vector<QVariantList> ValoresEnOrden(Consulta& q,
                                         QString (TablasDocumento::*columna)(int) const) {
    // Each column's position is looked up once, by name with k, before any row is read; the loop
    // below reads by position only.
    std::array<int, N> pos;
    for (size_t k = 0; k < N; ++k)
        pos[k] = q.ColumnaExigida((Tablas().*columna)(int(k)), int(k));
    std::vector<QVariantList> filas;
    while (q.Siguiente()) {
        QVariantList fila;
        fila.reserve(qsizetype(N));
        // Values follow the table's column order, not the query's, so fila[k] is column k whatever
        // order SELECT * returns.
        for (int p : pos)
            fila << q.Valor(p);
        filas.push_back(std::move(fila));
    }
    return filas;
}

} // namespace

const TablasDocumento& TablasAlbaran() {
    static const TablasDocumento tablas{QStringLiteral("cabecera_albaran_venta"),
                                        QStringLiteral("detalle_albaran_venta"),
                                        QStringLiteral("rec_financ")};
    return tablas;
}

// Any other value, the empty string included, gives an empty text.
QString TextoEstadoAlbaran(const QString& estado) {
    if (estado == kEstadoPendiente)
        return QStringLiteral("PENDIENTE");
    if (estado == kEstadoEnviado)
        return QStringLiteral("ENVIADO");
    if (estado == kEstadoFacturado)
        return QStringLiteral("FACTURADO");
    return {};
}

void InsertarCabeceraAlbaran(const CabeceraAlbaran& c, bool mayusculas) {
    InsercionCabecera().ConValores(ValoresCabecera(c, mayusculas)).Ejecutar(Db());
}

void InsertarLineaAlbaran(const LineaAlbaran& l, bool mayusculas) {
    InsercionLinea().ConValores(ValoresLinea(l, mayusculas)).Ejecutar(Db());
}

void EscribirAlbaran(const CabeceraAlbaran& cabecera, const std::vector<LineaAlbaran>& lineas,
                     const std::function<void(int)>& fila) {
    // r counts from 1 for the lines and is called once more for the header: a note of 3 lines
    // reports 1, 2, 3 and then 4.
    int r = 1;
    // linea is a copy, so overwriting its key fields leaves the caller's vector untouched.
    for (LineaAlbaran linea : lineas) {
        if (fila)
            fila(r);
        linea.tienda = cabecera.tienda;
        linea.serie = cabecera.serie;
        linea.ejercicio = cabecera.ejercicio;
        linea.numero = cabecera.numero;
        // pedido also takes the header's numero, not a value from the line.
        linea.pedido = cabecera.numero;
        InsertarLineaAlbaran(linea);
        ++r;
    }
    if (fila)
        fila(r);
    InsertarCabeceraAlbaran(cabecera);
}

int BorrarAlbaran(const ClaveAlbaran& clave) {
    // Only the header count is returned; the lines are deleted whatever that count is, so a key
    // with no header still loses its stray lines.
    Sentencia cabecera(QStringLiteral("DELETE FROM cabecera_albaran_venta"));
    const int borradas = PorClave(cabecera, clave, true).Ejecutar(Db());
    Sentencia lineas(QStringLiteral("DELETE FROM detalle_albaran_venta"));
    PorClave(lineas, clave, false).Ejecutar(Db());
    return borradas;
}

// A null desde changes the state whatever it was; an empty but non-null desde matches only an
// empty state.
int CambiarEstadoAlbaran(const ClaveAlbaran& clave, const QString& estado, const QString& desde) {
    Sentencia s(
        QStringLiteral("UPDATE cabecera_albaran_venta SET estado_cabecera_albaran_venta = "));
    s.Valor(V::Texto(estado));
    PorClave(s, clave, true);
    if (!desde.isNull())
        s.Fijo(QStringLiteral(" AND estado_cabecera_albaran_venta = ")).Valor(V::Texto(desde));
    return s.Ejecutar(Db());
}

std::optional<CabeceraAlbaran> LeerCabeceraAlbaran(const ClaveAlbaran& clave) {
    Sentencia s(QStringLiteral("SELECT * FROM cabecera_albaran_venta"));
    Consulta q = PorClave(s, clave, true).Consultar(Db());
    // Most look-ups of a receive find no note: the columns are looked for only for a row.
    if (!q.Siguiente())
        return std::nullopt;
    CabeceraAlbaran c;
    // Only the CabeceraDocumento part is assigned from the row; anything CabeceraAlbaran adds
    // keeps its default.
    static_cast<CabeceraDocumento&>(c) = LectorCabeceras(Tablas(), q).Fila();
    return c;
}

std::vector<LineaAlbaran> LeerLineasAlbaran(const ClaveAlbaran& clave) {
    std::vector<LineaAlbaran> lineas;
    // The index on the key keeps equal keys in rowid order, the order the lines were written.
    Sentencia s(QStringLiteral("SELECT * FROM detalle_albaran_venta"));
    PorClave(s, clave, false).Fijo(QStringLiteral(" ORDER BY rowid"));
    Consulta q = s.Consultar(Db());
    // The reader is built once before the loop, even when the query finds no lines.
    const LectorLineas lector(Tablas(), q);
    while (q.Siguiente()) {
        LineaAlbaran l;
        static_cast<LineaDocumento&>(l) = lector.Fila();
        lineas.push_back(std::move(l));
    }
    return lineas;
}

std::vector<int> EjerciciosAlbaranCliente(const QString& nif) {
    std::vector<int> ejercicios;
    Sentencia s(QStringLiteral("SELECT DISTINCT ejercicio_cabecera_albaran_venta AS ejercicio "
                               "FROM cabecera_albaran_venta"));
    // ORDER BY 1 sorts on the first selected column, the year, ascending.
    PorCliente(s, nif).Fijo(QStringLiteral(" ORDER BY 1"));
    for (Recordset rs = s.Abrir(Db()); !rs.Eof(); rs.MoveNext())
        ejercicios.push_back(static_cast<int>(rs.Num(QStringLiteral("ejercicio"))));
    return ejercicios;
}

std::vector<ClaveAlbaran> AlbaranesCliente(const QString& nif, int ejercicio) {
    std::vector<ClaveAlbaran> claves;
    Sentencia s(QStringLiteral("SELECT tienda_cabecera_albaran_venta AS tienda, "
                               "serie_cabecera_albaran_venta AS serie, "
                               "numero_cabecera_albaran_venta AS numero "
                               "FROM cabecera_albaran_venta"));
    // The year test is joined with AND after PorCliente's WHERE; rows sort by numero and then
    // tienda, so equal numbers from two tiendas sit together, and each key takes ejercicio from
    // the argument.
    PorCliente(s, nif)
        .Fijo(QStringLiteral(" AND ejercicio_cabecera_albaran_venta = "))
        .Valor(V::Entero(ejercicio))
        .Fijo(QStringLiteral(" ORDER BY numero_cabecera_albaran_venta, "
                             "tienda_cabecera_albaran_venta"));
    for (Recordset rs = s.Abrir(Db()); !rs.Eof(); rs.MoveNext())
        claves.push_back({static_cast<int>(rs.Num(QStringLiteral("tienda"))),
                          rs.Text(QStringLiteral("serie")), ejercicio,
                          static_cast<qint64>(rs.Num(QStringLiteral("numero")))});
    return claves;
}

std::vector<int> EjerciciosAlbaranes() {
    std::vector<int> ejercicios;
    Consulta q = Sentencia(QStringLiteral("SELECT DISTINCT ejercicio_cabecera_albaran_venta AS "
                                          "ejercicio FROM cabecera_albaran_venta ORDER BY 1"))
                     .Consultar(Db());
    // The column is found by its alias once; rows are then read by that position.
    const int ejercicio = q.ColumnaExigida(QStringLiteral("ejercicio"));
    while (q.Siguiente())
        ejercicios.push_back(static_cast<int>(q.Numero(ejercicio)));
    return ejercicios;
}

void RecorrerListaAlbaranes(int tienda, int ejercicio, const QString& estado,
                            const std::function<void(const CabeceraAlbaran&)>& fila) {
    Sentencia s(QStringLiteral("SELECT * FROM cabecera_albaran_venta WHERE "
                               "tienda_cabecera_albaran_venta = "));
    s.Valor(V::Entero(tienda))
        .Fijo(QStringLiteral(" AND ejercicio_cabecera_albaran_venta = "))
        .Valor(V::Entero(ejercicio));
    // "*" means any state other than the empty text; any other value matches that state exactly.
    if (estado == u"*")
        s.Fijo(QStringLiteral(" AND estado_cabecera_albaran_venta <> ''"));
    else
        s.Fijo(QStringLiteral(" AND estado_cabecera_albaran_venta = ")).Valor(V::Texto(estado));
    s.Fijo(QStringLiteral(" ORDER BY numero_cabecera_albaran_venta"));
    Consulta q = s.Consultar(Db());
    const LectorCabeceras lector(Tablas(), q);
    // One object is reused for every row, so a reference kept past the callback sees later rows'
    // values.
    CabeceraAlbaran c;
    while (q.Siguiente()) {
        static_cast<CabeceraDocumento&>(c) = lector.Fila();
        fila(c);
    }
}

// Values come back only while the note is still in that state; no matching row gives an empty
// optional, and only the first row is used.
std::optional<QVariantList> ValoresGuardadosCabecera(const ClaveAlbaran& clave,
                                                     const QString& estado) {
    Sentencia s(QStringLiteral("SELECT * FROM cabecera_albaran_venta"));
    PorClave(s, clave, true)
        .Fijo(QStringLiteral(" AND estado_cabecera_albaran_venta = "))
        .Valor(V::Texto(estado));
    Consulta q = s.Consultar(Db());
    std::vector<QVariantList> filas =
        ValoresEnOrden<kNumColumnasCabecera>(q, &TablasDocumento::ColumnaCab);
    if (filas.empty())
        return std::nullopt;
    return std::move(filas.front());
}

std::vector<QVariantList> ValoresGuardadosLineas(const ClaveAlbaran& clave) {
    Sentencia s(QStringLiteral("SELECT * FROM detalle_albaran_venta"));
    PorClave(s, clave, false).Fijo(QStringLiteral(" ORDER BY rowid"));
    Consulta q = s.Consultar(Db());
    // The lines' values come back in rowid order, the order they were written, matching
    // LeerLineasAlbaran.
    return ValoresEnOrden<kNumColumnasLinea>(q, &TablasDocumento::ColumnaDet);
}
