/*
 * Reads and writes account cards for customers or suppliers. Each card has one header row per
 * party and year, holding the entry count, the two side totals, the previous year's balance and
 * the last date, plus one detail row per numbered entry. TablasFicha builds every column name from
 * a field and its suffix, and chooses which side, debe or haber, is the principal one. Statements
 * are assembled with Sentencia from fixed text and bound values. Every writer first requires an
 * open transaction, then gets the header through CabeceraParaEscribir, changes the detail rows,
 * adjusts the header totals in memory and writes it back with EscribirCabecera.
 */
#include "account_cards/fichas_table.h"

#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"

#include <algorithm>

namespace {

// SQLITE_MISUSE: a writer called outside its save's transaction.
constexpr int kFueraDeTransaccion = 21;

// Every writer calls this before it reads anything, so a call outside a transaction changes
// nothing.
void ExigirTransaccion() {
    if (!Db().InTransaction())
        throw DbError(kFueraDeTransaccion,
                      QStringLiteral("Las fichas solo se escriben al guardar un apunte"));
}

// An amount as the statements write it: to the cent, shown "0.00", bound as its number.
ValorSql Importe(Money m) {
    // The value carries the number and its text to the cent: 3.1 becomes 3.1 and "3.10".
    const Money centimos = m.Rounded(2);
    return {centimos.ToDouble(), centimos.Format(QStringLiteral("0.00"))};
}

// Returns a reference so callers can add to it: debe when principalDebe, haber otherwise.
Money& PrincipalDe(const TablasFicha& t, CabeceraFicha& c) {
    return t.principalDebe ? c.debe : c.haber;
}
Money& OtroDe(const TablasFicha& t, CabeceraFicha& c) {
    return t.principalDebe ? c.haber : c.debe;
}

// "<fixed> WHERE nif = ? AND ejercicio = ?" on the header table.
Sentencia& ClaveCabecera(Sentencia& s, const TablasFicha& t, const QString& nif, int ejercicio) {
    // The NIF is upper-cased before it is bound; the year is bound as an integer.
    return s
        .Fijo(QStringLiteral(" WHERE ") + t.ColumnaCabecera(QStringLiteral("nif")) +
              QStringLiteral(" = "))
        .Valor(ValorSql::Texto(UCase(nif)))
        .Fijo(QStringLiteral(" AND ") + t.ColumnaCabecera(QStringLiteral("ejercicio")) +
              QStringLiteral(" = "))
        .Valor(ValorSql::Entero(ejercicio));
}

Sentencia& ClaveDetalle(Sentencia& s, const TablasFicha& t, const QString& nif, int ejercicio) {
    return s
        .Fijo(QStringLiteral(" WHERE ") + t.ColumnaDetalle(QStringLiteral("nif")) +
              QStringLiteral(" = "))
        .Valor(ValorSql::Texto(UCase(nif)))
        .Fijo(QStringLiteral(" AND ") + t.ColumnaDetalle(QStringLiteral("ejercicio")) +
              QStringLiteral(" = "))
        .Valor(ValorSql::Entero(ejercicio));
}

// Adds the entry number to the party and year, which picks out a single entry.
Sentencia& ClaveDetalle(Sentencia& s, const TablasFicha& t, const ClaveApunte& clave) {
    return ClaveDetalle(s, t, clave.nif, clave.ejercicio)
        .Fijo(QStringLiteral(" AND ") + t.ColumnaDetalle(QStringLiteral("numero")) +
              QStringLiteral(" = "))
        .Valor(ValorSql::Entero(clave.numero));
}

CabeceraFicha CabeceraDeFila(const TablasFicha& t, const Consulta& q) {
    // ColumnaExigida finds each header field by its full column name; amounts arrive as doubles
    // and become Money.
    const auto col = [&](const char* campo, int donde) {
        return q.ColumnaExigida(t.ColumnaCabecera(QLatin1String(campo)), donde);
    };
    CabeceraFicha c;
    c.ejercicio = static_cast<int>(q.Numero(col("ejercicio", 0)));
    c.nif = q.Texto(col("nif", 1));
    c.codigo = q.Texto(col("codigo", 2));
    c.apuntes = static_cast<qint64>(q.Numero(col("apuntes", 3)));
    c.debe = Money::FromDouble(q.Numero(col("debe", 4)));
    c.haber = Money::FromDouble(q.Numero(col("haber", 5)));
    c.anterior = Money::FromDouble(q.Numero(col("anterior", 6)));
    c.ultimo = q.Texto(col("ultimo", 7));
    return c;
}

// The entry columns of a query, each looked up once for all its rows (a listing reads
// many); a column the query does not have stays empty in the entries.
struct ColumnasApunte {
    // Column positions in the query; a negative value means the query lacks that column.
    int ejercicio, nif, codigo, numero, tienda, serie, documento, formapago, descripcion, fecha,
        debe, haber, marca;

    // Looked up once per query, not once per row; marca reads the tipo_linea column.
    ColumnasApunte(const TablasFicha& t, const Consulta& q) {
        const auto col = [&](const char* campo) {
            return q.Columna(t.ColumnaDetalle(QLatin1String(campo)));
        };
        ejercicio = col("ejercicio");
        nif = col("nif");
        codigo = col("codigo");
        numero = col("numero");
        tienda = col("tienda");
        serie = col("serie");
        documento = col("documento");
        formapago = col("formapago");
        descripcion = col("descripcion");
        fecha = col("fecha");
        debe = col("debe");
        haber = col("haber");
        marca = col("tipo_linea");
    }
};

// The current row, read by position and type straight into the entry.
ApunteFicha ApunteDeFila(const ColumnasApunte& c, const Consulta& q) {
    // A missing column gives an empty text or 0, so partial SELECTs still fill an entry.
    const auto text = [&](int i) { return i < 0 ? QString() : q.Texto(i); };
    const auto num = [&](int i) { return i < 0 ? 0.0 : q.Numero(i); };
    ApunteFicha a;
    a.ejercicio = static_cast<int>(num(c.ejercicio));
    a.nif = text(c.nif);
    a.codigo = text(c.codigo);
    a.numero = static_cast<qint64>(num(c.numero));
    a.tienda = text(c.tienda);
    a.serie = text(c.serie);
    a.documento = text(c.documento);
    a.formapago = text(c.formapago);
    a.descripcion = text(c.descripcion);
    a.fecha = text(c.fecha);
    a.debe = Money::FromDouble(num(c.debe));
    a.haber = Money::FromDouble(num(c.haber));
    a.marca = text(c.marca);
    return a;
}

// Every row of the query, each entry handed on as it is read.
template <class F> void RecorrerApuntes(const TablasFicha& t, const Sentencia& s, F&& apunte) {
    // The columns are resolved before the first row, then every row is converted and passed to
    // `apunte`.
    Consulta q = s.Consultar(Db());
    const ColumnasApunte columnas(t, q);
    while (q.Siguiente())
        apunte(ApunteDeFila(columnas, q));
}

std::vector<ApunteFicha> Apuntes(const TablasFicha& t, const Sentencia& s) {
    std::vector<ApunteFicha> apuntes;
    RecorrerApuntes(t, s, [&](ApunteFicha&& a) { apuntes.push_back(std::move(a)); });
    return apuntes;
}

// The listing's read: the whole year, or (with `despues` or `maximo`) one part of it. The
// order is the index's on (year, NIF, number), a key that is unique, so that a part starts
// exactly after the entry where the one before ended and walks the index from there.
Sentencia SentenciaListado(const TablasFicha& t, int ejercicio, const std::optional<QString>& nif,
                           const PosicionApunte* despues = nullptr, int maximo = 0) {
    // Only seven columns are selected, so listing entries leave year, code, shop, series, document
    // and payment empty; nif and numero must stay in the list, because TramoApuntesListado takes
    // its next position from them.
    const QString colNif = t.ColumnaDetalle(QStringLiteral("nif"));
    const QString colNumero = t.ColumnaDetalle(QStringLiteral("numero"));
    // Only what a listing shows: a year of every party is long.
    QStringList columnas;
    for (const char* campo :
         {"nif", "numero", "fecha", "descripcion", "debe", "haber", "tipo_linea"})
        columnas << t.ColumnaDetalle(QLatin1String(campo));
    Sentencia s(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ") + t.Detalle() + QStringLiteral(" WHERE "));
    // With one party, its NIF is bound as given and comes before the year condition.
    if (nif) {
        s.Fijo(colNif + QStringLiteral(" = "))
            .Valor(ValorSql::Texto(*nif))
            .Fijo(QStringLiteral(" AND "));
    }
    s.Fijo(t.ColumnaDetalle(QStringLiteral("ejercicio")) + QStringLiteral(" = "))
        .Valor(ValorSql::Entero(ejercicio));
    // One party's entries all have NIFs equal to its own: they go by number alone.
    if (despues && nif)
        s.Fijo(QStringLiteral(" AND ") + colNumero + QStringLiteral(" > "))
            .Valor(ValorSql::Entero(despues->numero));
    else if (despues)
        s.Fijo(QStringLiteral(" AND (") + colNif + QStringLiteral(", ") + colNumero +
               QStringLiteral(") > ("))
            .Valor(ValorSql::Texto(despues->nif))
            .Fijo(QStringLiteral(", "))
            .Valor(ValorSql::Entero(despues->numero))
            .Fijo(QStringLiteral(")"));
    // The order matches the key used to resume, so parts neither skip nor repeat entries.
    s.Fijo(QStringLiteral(" ORDER BY ") + colNif + QStringLiteral(", ") + colNumero);
    // A limit of 0 or less leaves the query unlimited.
    if (maximo > 0)
        s.Fijo(QStringLiteral(" LIMIT ")).Valor(ValorSql::Entero(maximo));
    return s;
}

Money SaldoAnterior(const TablasFicha& t, const QString& nif, int ejercicio) {
    // Gives zero when the year before has no header.
    const std::optional<CabeceraFicha> anterior = LeerCabeceraFicha(t, nif, ejercicio - 1);
    return anterior ? Saldo(t, *anterior) : Money();
}

// The header of a card as a save finds it: the stored one, or, for a year without one, one
// made from the entries the year has (none: all zero).
struct CabeceraGuardada {
    // The stored header, or one built from the entries.
    CabeceraFicha cabecera;
    // Whether the header was read from storage; EscribirCabecera inserts when false and updates
    // when true.
    bool existe;
};

CabeceraGuardada CabeceraParaEscribir(const TablasFicha& t, int ejercicio, const QString& nif,
                                      const QString& codigo) {
    // A stored header is used as it stands, with no recount.
    if (std::optional<CabeceraFicha> c = LeerCabeceraFicha(t, nif, ejercicio))
        return {*c, true};
    CabeceraFicha c;
    c.ejercicio = ejercicio;
    c.nif = UCase(nif);
    c.codigo = UCase(codigo);
    // For a built header the count is the highest entry number, principal sums every entry, and
    // the other side sums only marked entries: entries 1..3 with principal 10, 20 and 5, and entry
    // 2 marked with other 20, give count 3, principal 35 and other 20.
    for (const ApunteFicha& a : ApuntesFicha(t, nif, ejercicio)) {
        c.apuntes = std::max(c.apuntes, a.numero);
        PrincipalDe(t, c) += Principal(t, a);
        if (a.Marcado())
            OtroDe(t, c) += Otro(t, a);
    }
    c.anterior = SaldoAnterior(t, nif, ejercicio);
    return {c, false};
}

void EscribirCabecera(const TablasFicha& t, const CabeceraGuardada& g) {
    CabeceraFicha c = g.cabecera;
    if (!g.existe) {
        // The values follow ColumnasCabecera: principal before other in both lists, so each side
        // lands in its own column.
        Sentencia::Insertar(t.Cabecera(), t.ColumnasCabecera(),
                            {ValorSql::Entero(c.ejercicio), ValorSql::Texto(UCase(c.nif)),
                             ValorSql::Texto(UCase(c.codigo)), ValorSql::Entero(c.apuntes),
                             Importe(PrincipalDe(t, c)), Importe(OtroDe(t, c)), Importe(c.anterior),
                             ValorSql::Texto(c.ultimo)})
            .Ejecutar(Db());
        // A new header is complete once inserted.
        return;
    }
    const auto col = [&](const QString& campo) { return t.ColumnaCabecera(campo); };
    // Changes the count, both sides, the previous balance and the last date; year, NIF and code
    // stay as stored.
    Sentencia s(QStringLiteral("UPDATE ") + t.Cabecera() + QStringLiteral(" SET ") +
                col(QStringLiteral("apuntes")) + QStringLiteral(" = "));
    s.Valor(ValorSql::Entero(c.apuntes))
        .Fijo(QStringLiteral(", ") + col(t.Principal()) + QStringLiteral(" = "))
        .Valor(Importe(PrincipalDe(t, c)))
        .Fijo(QStringLiteral(", ") + col(t.Otro()) + QStringLiteral(" = "))
        .Valor(Importe(OtroDe(t, c)))
        .Fijo(QStringLiteral(", ") + col(QStringLiteral("anterior")) + QStringLiteral(" = "))
        .Valor(Importe(c.anterior))
        .Fijo(QStringLiteral(", ") + col(QStringLiteral("ultimo")) + QStringLiteral(" = "))
        .Valor(ValorSql::Texto(c.ultimo));
    ClaveCabecera(s, t, c.nif, c.ejercicio).Ejecutar(Db());
}

// The entry as stored, read inside the save; refused when it is gone, or (`sinMarca`) marked.
ApunteFicha ApunteGuardado(const TablasFicha& t, const ClaveApunte& clave, bool sinMarca) {
    std::optional<ApunteFicha> a = LeerApunteFicha(t, clave.nif, clave.ejercicio, clave.numero);
    // The number in the message is padded to four digits: 7 gives "0007".
    const QString numero = Format(static_cast<double>(clave.numero), QStringLiteral("0000"));
    if (!a)
        throw AppError(kApunteNoExiste,
                       QStringLiteral("El apunte %1 ya no existe: se ha borrado desde otro puesto")
                           .arg(numero));
    if (sinMarca && a->Marcado())
        throw AppError(kApunteMarcado,
                       QStringLiteral("El apunte %1 tiene la marca de cobrado: no se puede "
                                      "eliminar ni modificar")
                           .arg(numero));
    return *a;
}

} // namespace

// ---- Variants

QString TablasFicha::ColumnaCabecera(const QString& campo) const {
    // A field becomes its column: "debe" becomes "debe_cabecera_fichas_" followed by the suffix.
    return campo + QStringLiteral("_cabecera_fichas_") + sufijo;
}

QString TablasFicha::ColumnaDetalle(const QString& campo) const {
    return campo + QStringLiteral("_detalle_fichas_") + sufijo;
}

// Principal() comes before Otro(), so for suppliers the haber column precedes debe;
// EscribirCabecera's insert relies on this order.
QStringList TablasFicha::ColumnasCabecera() const {
    QStringList columnas;
    for (const QString& campo : {QStringLiteral("ejercicio"), QStringLiteral("nif"),
                                 QStringLiteral("codigo"), QStringLiteral("apuntes"), Principal(),
                                 Otro(), QStringLiteral("anterior"), QStringLiteral("ultimo")})
        columnas << ColumnaCabecera(campo);
    return columnas;
}

// Same order rule; the value list in GuardarApuntes follows it.
QStringList TablasFicha::ColumnasDetalle() const {
    QStringList columnas;
    for (const QString& campo :
         {QStringLiteral("ejercicio"), QStringLiteral("nif"), QStringLiteral("codigo"),
          QStringLiteral("numero"), QStringLiteral("tienda"), QStringLiteral("serie"),
          QStringLiteral("documento"), QStringLiteral("formapago"), QStringLiteral("descripcion"),
          QStringLiteral("fecha"), Principal(), Otro(), QStringLiteral("tipo_linea")})
        columnas << ColumnaDetalle(campo);
    return columnas;
}

QString TablasFicha::Principal() const {
    return principalDebe ? QStringLiteral("debe") : QStringLiteral("haber");
}

QString TablasFicha::Otro() const {
    return principalDebe ? QStringLiteral("haber") : QStringLiteral("debe");
}

const TablasFicha& FichasClientes() {
    // Built once, on first call; customers put the principal side on debe.
    static const TablasFicha t{QStringLiteral("clientes"), true};
    return t;
}

const TablasFicha& FichasProveedores() {
    // Suppliers put the principal side on haber.
    static const TablasFicha t{QStringLiteral("proveedores"), false};
    return t;
}

// Read-only counterparts of PrincipalDe and OtroDe, for entries and for headers.
Money Principal(const TablasFicha& t, const ApunteFicha& a) {
    return t.principalDebe ? a.debe : a.haber;
}
Money Otro(const TablasFicha& t, const ApunteFicha& a) {
    return t.principalDebe ? a.haber : a.debe;
}
Money Principal(const TablasFicha& t, const CabeceraFicha& c) {
    return t.principalDebe ? c.debe : c.haber;
}
Money Otro(const TablasFicha& t, const CabeceraFicha& c) {
    return t.principalDebe ? c.haber : c.debe;
}
Money Saldo(const TablasFicha& t, const CabeceraFicha& c) {
    // Principal minus other: a customer with debe 150 and haber 100 has a balance of 50, and a
    // supplier with haber 150 and debe 100 has the same 50.
    return Principal(t, c) - Otro(t, c);
}

// ---- Reads

QList<int> EjerciciosFicha(const TablasFicha& t, const QString& nif) {
    const QString ejercicio = t.ColumnaCabecera(QStringLiteral("ejercicio"));
    // The years with a header for this NIF, in ascending order; the NIF is bound as given, not
    // upper-cased.
    Sentencia s(QStringLiteral("SELECT ") + ejercicio + QStringLiteral(" FROM ") + t.Cabecera());
    s.Fijo(QStringLiteral(" WHERE ") + t.ColumnaCabecera(QStringLiteral("nif")) +
           QStringLiteral(" = "))
        .Valor(ValorSql::Texto(nif))
        .Fijo(QStringLiteral(" ORDER BY ") + ejercicio);
    QList<int> ejercicios;
    Consulta q = s.Consultar(Db());
    const int columna = q.ColumnaExigida(ejercicio);
    while (q.Siguiente())
        ejercicios << static_cast<int>(q.Numero(columna));
    return ejercicios;
}

std::optional<CabeceraFicha> LeerCabeceraFicha(const TablasFicha& t, const QString& nif,
                                               int ejercicio) {
    Sentencia s(QStringLiteral("SELECT * FROM ") + t.Cabecera());
    Consulta q = ClaveCabecera(s, t, nif, ejercicio).Consultar(Db());
    // Only the first row is read; no row gives nullopt.
    if (!q.Siguiente())
        return std::nullopt;
    return CabeceraDeFila(t, q);
}

std::vector<ApunteFicha> ApuntesFicha(const TablasFicha& t, const QString& nif, int ejercicio) {
    // Every column of every entry for the year, ordered by number.
    Sentencia s(QStringLiteral("SELECT * FROM ") + t.Detalle());
    ClaveDetalle(s, t, nif, ejercicio)
        .Fijo(QStringLiteral(" ORDER BY ") + t.ColumnaDetalle(QStringLiteral("numero")));
    return Apuntes(t, s);
}

std::optional<ApunteFicha> LeerApunteFicha(const TablasFicha& t, const QString& nif, int ejercicio,
                                           qint64 numero) {
    Sentencia s(QStringLiteral("SELECT * FROM ") + t.Detalle());
    Consulta q = ClaveDetalle(s, t, {ejercicio, nif, numero}).Consultar(Db());
    if (!q.Siguiente())
        return std::nullopt;
    return ApunteDeFila(ColumnasApunte(t, q), q);
}

int TramoApuntesListado(const TablasFicha& t, int ejercicio, const std::optional<QString>& nif,
                        std::optional<PosicionApunte>& despues, int maximo,
                        std::vector<ApunteFicha>& apuntes) {
    // The vector is emptied first, so it holds only this part.
    apuntes.clear();
    Consulta q =
        SentenciaListado(t, ejercicio, nif, despues ? &*despues : nullptr, std::max(maximo, 1))
            .Consultar(Db());
    const ColumnasApunte columnas(t, q);
    while (q.Siguiente())
        apuntes.push_back(ApunteDeFila(columnas, q));
    // On an empty part, `despues` is left unchanged and 0 is returned; for 1,200 entries in parts
    // of 500, the calls return 500, 500, 200, then 0.
    if (!apuntes.empty())
        despues = PosicionApunte{apuntes.back().nif, apuntes.back().numero};
    return static_cast<int>(apuntes.size());
}

std::vector<ApunteFicha> ApuntesListado(const TablasFicha& t, int ejercicio,
                                        const std::optional<QString>& nif) {
    // The whole year in a single query, with no limit.
    return Apuntes(t, SentenciaListado(t, ejercicio, nif));
}

// ---- Writers

qint64 GuardarApuntes(const TablasFicha& t, int ejercicio, const QString& nif,
                      const QString& codigo, const std::vector<ApunteNuevo>& apuntes,
                      const QString& ultimo, const std::function<void(int)>& fila) {
    ExigirTransaccion();
    CabeceraGuardada g = CabeceraParaEscribir(t, ejercicio, nif, codigo);
    CabeceraFicha& c = g.cabecera;

    // One above the highest number ever given: the header's count, or an entry stored past it.
    Sentencia maximo(QStringLiteral("SELECT max(") + t.ColumnaDetalle(QStringLiteral("numero")) +
                     QStringLiteral(") AS n FROM ") + t.Detalle());
    // The highest number stored for this party and year, found even when the header count is
    // behind it.
    const qint64 stored = static_cast<qint64>(
        ClaveDetalle(maximo, t, nif, ejercicio).Abrir(Db()).Num(QStringLiteral("n")));
    // Numbers are never reused: with a header count of 12 and a stored maximum of 14, the first
    // new entry is 15.
    const qint64 primero = std::max(c.apuntes, stored) + 1;

    const QStringList columnas = t.ColumnasDetalle();
    qint64 numero = primero;
    for (size_t i = 0; i < apuntes.size(); ++i, ++numero) {
        // The callback receives the index before that entry is inserted.
        if (fila)
            fila(static_cast<int>(i));
        const ApunteNuevo& a = apuntes[i];
        const Money principal = t.principalDebe ? a.debe : a.haber;
        const Money otro = t.principalDebe ? a.haber : a.debe;
        // Document and tipo_linea are written empty, so every new entry is unmarked.
        Sentencia::Insertar(t.Detalle(), columnas,
                            {ValorSql::Entero(ejercicio), ValorSql::Texto(UCase(nif)),
                             ValorSql::Texto(UCase(codigo)), ValorSql::Entero(numero),
                             ValorSql::Texto(UCase(a.tienda)), ValorSql::Texto(UCase(a.serie)),
                             ValorSql::Texto(QString()), ValorSql::Texto(UCase(a.formapago)),
                             ValorSql::Texto(UCase(a.descripcion)), ValorSql::Texto(a.fecha),
                             Importe(principal), Importe(otro), ValorSql::Texto(QString())})
            .Ejecutar(Db());
        // Only the principal side grows; the header's other side counts only marked entries, and
        // new ones are not marked.
        PrincipalDe(t, c) += principal.Rounded(2);
    }

    // After three entries from 15 the count is 17; with none, it becomes the stored maximum.
    c.apuntes = std::max(c.apuntes, numero - 1);
    c.anterior = SaldoAnterior(t, nif, ejercicio);
    c.ultimo = ultimo;
    EscribirCabecera(t, g);
    // The number of the first entry written; with an empty list it is the number the next save
    // would use.
    return primero;
}

void ModificarApunte(const TablasFicha& t, const ClaveApunte& clave, const ApunteNuevo& nuevo) {
    ExigirTransaccion();
    const ApunteFicha antes = ApunteGuardado(t, clave, true);
    // The header is built with the stored entry's own code.
    CabeceraGuardada g = CabeceraParaEscribir(t, clave.ejercicio, clave.nif, antes.codigo);

    const Money principal = (t.principalDebe ? nuevo.debe : nuevo.haber).Rounded(2);
    const Money otro = (t.principalDebe ? nuevo.haber : nuevo.debe).Rounded(2);
    const auto col = [&](const QString& campo) { return t.ColumnaDetalle(campo); };
    const auto asigna = [&](Sentencia& s, const QString& campo, const ValorSql& v) -> Sentencia& {
        return s.Fijo(QStringLiteral(", ") + col(campo) + QStringLiteral(" = ")).Valor(v);
    };
    Sentencia s(QStringLiteral("UPDATE ") + t.Detalle() + QStringLiteral(" SET ") +
                col(t.Principal()) + QStringLiteral(" = "));
    // The principal amount is set first, without a leading comma; every later field goes through
    // asigna, which adds one.
    s.Valor(Importe(principal));
    asigna(s, QStringLiteral("tienda"), ValorSql::Texto(UCase(nuevo.tienda)));
    asigna(s, QStringLiteral("serie"), ValorSql::Texto(UCase(nuevo.serie)));
    // The document and the mark are kept as stored.
    asigna(s, QStringLiteral("documento"), ValorSql::Texto(antes.documento));
    asigna(s, QStringLiteral("formapago"), ValorSql::Texto(UCase(nuevo.formapago)));
    asigna(s, QStringLiteral("descripcion"), ValorSql::Texto(UCase(nuevo.descripcion)));
    asigna(s, QStringLiteral("fecha"), ValorSql::Texto(nuevo.fecha));
    asigna(s, t.Otro(), Importe(otro));
    asigna(s, QStringLiteral("tipo_linea"), ValorSql::Texto(antes.marca));
    ClaveDetalle(s, t, clave).Ejecutar(Db());

    // Changed by the difference alone: a stored 100 saved as 80 lowers the principal by 20; the
    // other side is untouched because the entry is unmarked.
    PrincipalDe(t, g.cabecera) += principal - Principal(t, antes);
    g.cabecera.ultimo = nuevo.fecha;
    EscribirCabecera(t, g);
}

void BorrarApunte(const TablasFicha& t, const ClaveApunte& clave, const QString& ultimo) {
    ExigirTransaccion();
    const ApunteFicha antes = ApunteGuardado(t, clave, true);
    // Built while the entry is still stored, so a header recounted from the entries includes it
    // and the subtraction below is correct.
    CabeceraGuardada g = CabeceraParaEscribir(t, clave.ejercicio, clave.nif, antes.codigo);
    PrincipalDe(t, g.cabecera) -= Principal(t, antes);
    g.cabecera.ultimo = ultimo;
    EscribirCabecera(t, g);

    // The count is not lowered, so the deleted number is never given again.
    Sentencia s(QStringLiteral("DELETE FROM ") + t.Detalle());
    ClaveDetalle(s, t, clave).Ejecutar(Db());
}

void CambiarFechaApunte(const TablasFicha& t, const ClaveApunte& clave, const QString& fecha) {
    ExigirTransaccion();
    // Only the date and the header's last date change; marked entries are accepted.
    const ApunteFicha antes = ApunteGuardado(t, clave, false);
    CabeceraGuardada g = CabeceraParaEscribir(t, clave.ejercicio, clave.nif, antes.codigo);

    Sentencia s(QStringLiteral("UPDATE ") + t.Detalle() + QStringLiteral(" SET ") +
                t.ColumnaDetalle(QStringLiteral("fecha")) + QStringLiteral(" = "));
    // Bound as given, not upper-cased, like every date the writers store.
    s.Valor(ValorSql::Texto(fecha));
    ClaveDetalle(s, t, clave).Ejecutar(Db());

    g.cabecera.ultimo = fecha;
    EscribirCabecera(t, g);
}

bool MarcarApunte(const TablasFicha& t, const ClaveApunte& clave) {
    ExigirTransaccion();
    const ApunteFicha antes = ApunteGuardado(t, clave, false);
    CabeceraGuardada g = CabeceraParaEscribir(t, clave.ejercicio, clave.nif, antes.codigo);
    // Marking toggles: a marked entry is unmarked, and an unmarked one is marked.
    const bool marcar = !antes.Marcado();

    Sentencia s(QStringLiteral("UPDATE ") + t.Detalle() + QStringLiteral(" SET ") +
                t.ColumnaDetalle(QStringLiteral("tipo_linea")) + QStringLiteral(" = "));
    // Marking writes kMarcaCobrado to tipo_linea; unmarking writes empty text.
    s.Valor(ValorSql::Texto(marcar ? QString::fromLatin1(kMarcaCobrado) : QString()));
    ClaveDetalle(s, t, clave).Ejecutar(Db());

    // A header made from the entries just now counted the entry as it was stored.
    if (marcar)
        OtroDe(t, g.cabecera) += Otro(t, antes);
    else
        OtroDe(t, g.cabecera) -= Otro(t, antes);
    // The last date becomes the entry's own date.
    g.cabecera.ultimo = antes.fecha;
    EscribirCabecera(t, g);
    // True when the entry is now marked.
    return marcar;
}
