/*
 * Serves the shop, warehouse and operator tables with one set of functions. Each call takes a
 * CodeNameTable that names the table and its three columns. Sql splices those fixed names into a
 * statement pattern while every value stays bound. The three accessors return function-local
 * statics, so the descriptors they hand out stay valid for the whole run. Writers upper-case the
 * name and the third text before binding, and readers return them as stored.
 */
#include "reference/code_name_table.h"

#include "common/database.h"
#include "common/values.h"

namespace {

// A fixed statement with {table}, {code}, {name} and {third} naming the table and its columns,
// and {columns} the three in table order; only these fixed names are spliced in, every value
// is bound.
QString Sql(const CodeNameTable& t, const char* pattern) {
    // {columns} is replaced first because its expansion holds {code}, {name} and {third}, which
    // the later replacements then fill. For Tiendas, "SELECT {columns} FROM {table}" becomes
    // "SELECT codigo_tienda, nombre_tienda, direccion_tienda FROM tienda".
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{columns}"), QLatin1String("{code}, {name}, {third}"))
        .replace(QLatin1String("{table}"), QLatin1String(t.table))
        .replace(QLatin1String("{code}"), QLatin1String(t.codeColumn))
        .replace(QLatin1String("{name}"), QLatin1String(t.nameColumn))
        .replace(QLatin1String("{third}"), QLatin1String(t.thirdColumn));
}

CodigoNombre Leer(const CodeNameTable& t, const Recordset& rs) {
    // The code column is read as a 64-bit integer; the two texts are read as they are stored.
    return CodigoNombre{rs.Field(QLatin1String(t.codeColumn)).toLongLong(),
                        rs.Text(QLatin1String(t.nameColumn)),
                        rs.Text(QLatin1String(t.thirdColumn))};
}

} // namespace

const CodeNameTable& Tiendas() {
    static const CodeNameTable t{"tienda", "codigo_tienda", "nombre_tienda", "direccion_tienda"};
    return t;
}

const CodeNameTable& Almacenes() {
    static const CodeNameTable t{"almacen", "codigo_almacen", "nombre_almacen",
                                 "direccion_almacen"};
    return t;
}

const CodeNameTable& Operadores() {
    static const CodeNameTable t{"operador", "codigo_operador", "nombre_operador",
                                 "observaciones_operador"};
    return t;
}

std::vector<CodigoNombre> ListarCodigoNombre(const CodeNameTable& t) {
    std::vector<CodigoNombre> filas;
    // Every row of the table, in ascending code.
    for (Recordset rs = Db().OpenRecordset(Sql(t, "SELECT {columns} FROM {table} ORDER BY {code}"));
         !rs.Eof(); rs.MoveNext())
        filas.push_back(Leer(t, rs));
    return filas;
}

std::optional<CodigoNombre> LeerCodigoNombre(const CodeNameTable& t, qlonglong codigo) {
    const Recordset rs =
        Db().OpenRecordset(Sql(t, "SELECT {columns} FROM {table} WHERE {code} = ?"), {codigo});
    if (rs.Eof())
        return std::nullopt;
    return Leer(t, rs);
}

void InsertarCodigoNombre(const CodeNameTable& t, const CodigoNombre& fila) {
    // The code is bound as a number; only the two texts are upper-cased, so a later read returns
    // them in capitals.
    Db().Execute(Sql(t, "INSERT INTO {table} ({columns}) VALUES (?, ?, ?)"),
                 {fila.codigo, UCase(fila.nombre), UCase(fila.tercero)});
}

int ModificarCodigoNombre(const CodeNameTable& t, const CodigoNombre& fila) {
    // The code goes last because it fills the WHERE placeholder after the two SET values.
    return Db().Execute(Sql(t, "UPDATE {table} SET {name} = ?, {third} = ? WHERE {code} = ?"),
                        {UCase(fila.nombre), UCase(fila.tercero), fila.codigo});
}

int BorrarCodigoNombre(const CodeNameTable& t, qlonglong codigo) {
    return Db().Execute(Sql(t, "DELETE FROM {table} WHERE {code} = ?"), {codigo});
}
