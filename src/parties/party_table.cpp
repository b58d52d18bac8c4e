/*
 * Maps the columns listed by PARTY_COLUMNS onto Party members and builds every statement from that
 * map. kColumns holds each column with its member and whether it is a commercial condition.
 * ColumnsOf keeps the ones the table has, and Name adds the table's suffix. Insert, update, read
 * and the key searches all take their column names from it, so values bind in kColumns order. Rows
 * are found by BuscarParte or ClavesPartes, then addressed by rowid.
 */
#include "parties/party_table.h"

#include "common/database.h"

#include <vector>

namespace {

struct ColumnSpec {
    const char* word;
    PartyField field;
    bool commercial;
};

// There is one entry per PARTY_COLUMNS line, in the same order: X lines get commercial false and C
// lines get true.
const ColumnSpec kColumns[] = {
#define PARTY_COLUMN(word) {#word, &Party::word, false},
#define PARTY_TERM(word) {#word, &Party::word, true},
    PARTY_COLUMNS(PARTY_COLUMN, PARTY_TERM)
#undef PARTY_COLUMN
#undef PARTY_TERM
};

// The columns the table has, in its order.
std::vector<const ColumnSpec*> ColumnsOf(const PartyTable& t) {
    std::vector<const ColumnSpec*> columns;
    for (const ColumnSpec& c : kColumns)
        if (t.commercialTerms || !c.commercial)
            columns.push_back(&c);
    return columns;
}

QString Name(const PartyTable& t, const ColumnSpec& c) {
    return QString::fromLatin1(c.word) + t.suffix;
}

} // namespace

// Finds the member in kColumns without checking Has, so a C member on Proveedores still gives a
// name such as "codigoiva_proveedor". A member that is not listed gives the empty text.
QString PartyTable::Column(PartyField field) const {
    for (const ColumnSpec& c : kColumns)
        if (c.field == field)
            return Name(*this, c);
    return QString();
}

bool PartyTable::Has(PartyField field) const {
    for (const ColumnSpec& c : kColumns)
        if (c.field == field)
            return commercialTerms || !c.commercial;
    return false;
}

const PartyTable& Clientes() {
    static const PartyTable table{QStringLiteral("clientes"), QStringLiteral("_cliente"),
                                  QStringLiteral("No se ha encontrado el Cliente."), true};
    return table;
}

const PartyTable& Proveedores() {
    static const PartyTable table{QStringLiteral("proveedores"), QStringLiteral("_proveedor"),
                                  QStringLiteral("No se ha encontrado el proveedor."), false};
    return table;
}

void InsertarParte(const PartyTable& t, const Party& row) {
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Names, marks and values grow in the same loop, so the nth value binds to the nth column.
    for (const ColumnSpec* c : ColumnsOf(t)) {
        names << Name(t, *c);
        marks << QStringLiteral("?");
        values << row.*(c->field);
    }
    Db().Execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

int ModificarParte(const PartyTable& t, qint64 fila, const Party& row) {
    QStringList sets;
    QVariantList values;
    for (const ColumnSpec* c : ColumnsOf(t)) {
        // The NIF is skipped here, so a change never rewrites it even when row.nif differs.
        if (c->field == &Party::nif)
            continue;
        sets << Name(t, *c) + QStringLiteral(" = ?");
        values << row.*(c->field);
    }
    // The rowid is bound last, after every SET value, to match the order of the marks in the
    // statement.
    values << fila;
    return Db().Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(t.table, sets.join(QStringLiteral(", "))),
                        values);
}

void BorrarParte(const PartyTable& t, qint64 fila) {
    Db().Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t.table), {fila});
}

std::optional<Party> LeerParte(const PartyTable& t, qint64 fila) {
    const Recordset rs =
        Db().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(t.table), {fila});
    // An empty result means no row has this rowid.
    if (rs.Eof())
        return std::nullopt;
    Party row;
    // Only the table's own columns are filled; on Proveedores the C members stay empty QVariants.
    for (const ColumnSpec* c : ColumnsOf(t))
        row.*(c->field) = rs.Field(Name(t, *c));
    return row;
}

QStringList ValoresParte(const PartyTable& t, PartyField field) {
    const QString column = t.Column(field);
    // Stepped straight into the list: the four lists of a screen read every party once each.
    Consulta q(Db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, t.table));
    QStringList values;
    while (q.Siguiente())
        values << q.Texto(0);
    return values;
}

std::optional<ParteHallada> BuscarParte(const PartyTable& t, PartyField by, const QVariant& value) {
    // Only rowid and the four key columns are read; the other members of claves keep their
    // default.
    QString columns = QStringLiteral("rowid");
    for (PartyField key : kPartyKeys)
        columns += QStringLiteral(", ") + t.Column(key);
    const Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columns, t.table, t.Column(by)),
        {value});
    // Only the first matching row is taken; any further match is ignored.
    if (rs.Eof())
        return std::nullopt;
    ParteHallada found{rs.Field(QStringLiteral("rowid")).toLongLong(), {}};
    for (PartyField key : kPartyKeys)
        found.claves.*key = rs.Field(t.Column(key));
    return found;
}

std::vector<ClavesParte> ClavesPartes(const PartyTable& t, PartyField orden) {
    QStringList columns;
    for (PartyField key : kPartyKeys)
        columns << t.Column(key);
    Recordset rs =
        Db().OpenRecordset(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3, rowid")
                               .arg(columns.join(QStringLiteral(", ")), t.table, t.Column(orden)));
    std::vector<ClavesParte> partes;
    // The reserve is only a capacity hint; the loop itself runs to Eof.
    partes.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext())
        partes.push_back({rs.Field(QStringLiteral("rowid")).toLongLong(),
                          rs.Text(t.Column(&Party::nif)), rs.Text(t.Column(&Party::codigo)),
                          rs.Text(t.Column(&Party::nombrefiscal)),
                          rs.Text(t.Column(&Party::nombrecomercial))});
    return partes;
}
