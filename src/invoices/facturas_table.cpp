#include "invoices/facturas_table.h"

#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"

namespace {

using V = ValorSql;

const TablasDocumento& Tablas() {
    static const TablasDocumento tablas{QStringLiteral("cabecera_factura_venta"),
                                        QStringLiteral("detalle_factura_venta"),
                                        QStringLiteral("rec_financ_cabecera_factura_venta")};
    return tablas;
}

// The customer's invoices: those of its NIF, or of every other NIF when the NIF is "*".
QString CondicionNif(const QString& nif) {
    return nif == u"*" ? QStringLiteral("nif_cabecera_factura_venta <> ?")
                       : QStringLiteral("nif_cabecera_factura_venta = ?");
}

CabeceraFactura LeerCabecera(const Recordset& rs) {
    CabeceraFactura c;
    static_cast<CabeceraDocumento&>(c) = LeerCabeceraDocumento(Tablas(), rs);
    return c;
}

} // namespace

void InsertarCabeceraFactura(const CabeceraFactura& c) {
    static const Sentencia insercion =
        Sentencia::Insercion(Tablas().cabecera, Tablas().ColumnasCab());
    insercion.ConValores(ValoresCabecera(c)).Ejecutar(Db());
}

// The columns and values in table order, so that a failed save's report, which shows the
// insert by position, gives each value where the table has it.
void InsertarLineaFactura(const LineaFactura& l) {
    static const Sentencia insercion = [] {
        QStringList columnas = Tablas().ColumnasDet();
        columnas.insert(kPosicionDescripcionLarga, Tablas().Det("descripcionlarga"));
        return Sentencia::Insercion(Tablas().detalle, columnas);
    }();
    QList<ValorSql> valores = ValoresLinea(l);
    valores.insert(kPosicionDescripcionLarga, V::Texto(l.descripcionLarga));
    insercion.ConValores(valores).Ejecutar(Db());
}

void EscribirFactura(const CabeceraFactura& cabecera, const std::vector<LineaFactura>& lineas,
                     qint64 numero, const std::function<void(int)>& fila) {
    int r = 1;
    for (LineaFactura linea : lineas) {
        if (fila)
            fila(r);
        linea.ejercicio = cabecera.ejercicio;
        linea.numero = numero;
        InsertarLineaFactura(linea);
        ++r;
    }
    if (fila)
        fila(r);
    CabeceraFactura c = cabecera;
    c.numero = numero;
    InsertarCabeceraFactura(c);
}

void BorrarFactura(const QString& nif, int ejercicio, qint64 numero) {
    Sentencia(QStringLiteral("DELETE FROM cabecera_factura_venta WHERE "
                             "nif_cabecera_factura_venta = "))
        .Valor(V::Texto(nif))
        .Fijo(QStringLiteral(" AND ejercicio_cabecera_factura_venta = "))
        .Valor(V::Entero(ejercicio))
        .Fijo(QStringLiteral(" AND numero_cabecera_factura_venta = "))
        .Valor(V::Entero(numero))
        .Ejecutar(Db());
    Sentencia(QStringLiteral("DELETE FROM detalle_factura_venta WHERE "
                             "ejercicio_detalle_factura_venta = "))
        .Valor(V::Entero(ejercicio))
        .Fijo(QStringLiteral(" AND numero_detalle_factura_venta = "))
        .Valor(V::Entero(numero))
        .Ejecutar(Db());
}

std::vector<int> EjerciciosFactura(const QString& nif) {
    // A year at a time: each step is one seek in an index (NIF, year and number for a customer;
    // year and number for "*"), so the cost follows the number of years, not of invoices. The
    // next year is looked for after the very value read, whatever its type, and an invoice
    // without a year comes first as 0, as an ordered pass over the headers gives them.
    const QString condicion = CondicionNif(nif);
    std::vector<int> ejercicios;
    if (!Db().OpenRecordset(QStringLiteral("SELECT 1 AS hay FROM cabecera_factura_venta WHERE "
                                           "ejercicio_cabecera_factura_venta IS NULL AND ") +
                                condicion + QStringLiteral(" LIMIT 1"),
                            {nif})
             .Eof())
        ejercicios.push_back(0);
    const QString primero = QStringLiteral("SELECT MIN(ejercicio_cabecera_factura_venta) AS "
                                           "ejercicio FROM cabecera_factura_venta WHERE ") +
                            condicion;
    const QString siguiente = primero + QStringLiteral(" AND ejercicio_cabecera_factura_venta > ?");
    QVariant ano = Db().OpenRecordset(primero, {nif}).Field(QStringLiteral("ejercicio"));
    while (!ano.isNull()) {
        ejercicios.push_back(static_cast<int>(FieldNum(ano)));
        ano = Db().OpenRecordset(siguiente, {nif, ano}).Field(QStringLiteral("ejercicio"));
    }
    return ejercicios;
}

std::vector<qint64> NumerosFactura(const QString& nif, int ejercicio) {
    std::vector<qint64> numeros;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT numero_cabecera_factura_venta AS numero FROM "
                            "cabecera_factura_venta WHERE ") +
                 CondicionNif(nif) +
                 QStringLiteral(" AND ejercicio_cabecera_factura_venta = ? ORDER BY 1"),
             {nif, ejercicio});
         !rs.Eof(); rs.MoveNext())
        numeros.push_back(static_cast<qint64>(rs.Num(QStringLiteral("numero"))));
    return numeros;
}

std::optional<CabeceraFactura> LeerCabeceraFactura(int ejercicio, qint64 numero) {
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM cabecera_factura_venta WHERE "
                                                     "ejercicio_cabecera_factura_venta = ? AND "
                                                     "numero_cabecera_factura_venta = ?"),
                                      {ejercicio, numero});
    if (rs.Eof())
        return std::nullopt;
    return LeerCabecera(rs);
}

std::vector<LineaFactura> LeerLineasFactura(int ejercicio, qint64 numero) {
    std::vector<LineaFactura> lineas;
    // The index on year and number keeps equal keys in rowid order, which is the order the
    // lines were written: no sort is needed for it.
    Recordset rs =
        Db().OpenRecordset(QStringLiteral("SELECT * FROM detalle_factura_venta WHERE "
                                          "ejercicio_detalle_factura_venta = ? AND "
                                          "numero_detalle_factura_venta = ? ORDER BY rowid"),
                           {ejercicio, numero});
    const LectorLineas lector(Tablas(), rs);
    const QString larga = Tablas().Det("descripcionlarga");
    lineas.reserve(size_t(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaFactura l;
        static_cast<LineaDocumento&>(l) = lector.Fila();
        l.descripcionLarga = rs.Text(larga);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

std::optional<QString> NifFactura(int ejercicio, qint64 numero) {
    Recordset rs = Db().OpenRecordset(
        QStringLiteral("SELECT nif_cabecera_factura_venta AS nif FROM cabecera_factura_venta "
                       "WHERE ejercicio_cabecera_factura_venta = ? AND "
                       "numero_cabecera_factura_venta = ?"),
        {ejercicio, numero});
    if (rs.Eof())
        return std::nullopt;
    return rs.Text(QStringLiteral("nif"));
}
