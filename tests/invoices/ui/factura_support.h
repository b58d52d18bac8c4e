// The invoice screen as the tests drive it: a small shop (VAT types, payment methods, a bank,
// three customers, a few products), the screen opened under a company code, lines typed key by
// key, and the stored rows read back column by column.
#pragma once

#include "catalogue/productos_table.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/print_recorder.h"
#include "common/statement.h"
#include "common/ui/file_dialog.h"
#include "common/ui/grid.h"
#include "common/ui/print_dialog.h"
#include "common/values.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"
#include "invoices/ui/formfacturaventa.h"
#include "parties/ui/supplier_support.h"
#include "reference/formapago_table.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

#include <QStringList>
#include <map>

class FacturaTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Db().ExecuteScript(
            QStringLiteral("INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) "
                           "VALUES (1, 21, 0, "
                           "5.2);"
                           "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) "
                           "VALUES (2, 10, 0, "
                           "1.4);") +
            InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
            QStringLiteral("('369', '30/60/90 DIAS', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                           "('CON', 'CONTADO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
            QStringLiteral(
                "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0049', 'BANCO "
                "SANTANDER');"
                "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
                "direccion_sucursal) VALUES ('1500', '0049', 'GRAN VÍA', '');"
                "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES (1, "
                "'CENTRAL', '');"));
        // "*" is the customer whose invoices lists are those of every other customer.
        AddCustomer({{"codigo", "C9"}, {"nif", "*"}, {"nombrefiscal", "VARIOS"}, {"codigoiva", 1}});
        AddCustomer({{"codigo", "C1"},
                     {"nif", "11111111H"},
                     {"nombre", "ANA"},
                     {"apellidos", "PÉREZ"},
                     {"nombrefiscal", "ANA PÉREZ"},
                     {"nombrecomercial", "ALFA"},
                     {"domicilio", "CALLE D'ALCALÁ 1"},
                     {"poblacion", "MADRID"},
                     {"provincia", "MADRID"},
                     {"nacionalidad", "ESPAÑA"},
                     {"codigopostal", 28001},
                     {"banco", "0049"},
                     {"sucursal", "1500"},
                     {"digitocontrol", 12},
                     {"numerocuenta", 1234567890},
                     {"iban", "ES12"},
                     {"formapago", "CON"},
                     {"codigoiva", 1},
                     {"codigotienda", 1}});
        AddCustomer({{"codigo", "C2"},
                     {"nif", "22222222J"},
                     {"nombre", "BRUNO"},
                     {"apellidos", "DÍAZ"},
                     {"nombrefiscal", "BETA SL"},
                     {"nombrecomercial", "BETA"},
                     {"domicilio", "PLAZA 2"},
                     {"poblacion", "TOLEDO"},
                     {"codigoiva", 2}});
        Producto p;
        p.referencia = QStringLiteral("P10");
        p.descripcion = QStringLiteral("PINTURA BLANCA 1 L");
        p.pvp = 10;
        p.barras[1] = QStringLiteral("8400000000017");
        InsertarProducto(p);
        p.referencia = QStringLiteral("MS");
        p.descripcion = QStringLiteral("MANO DE OBRA");
        p.pvp = 12.1;
        p.barras[1].clear();
        InsertarProducto(p);
    }

    static void AddCustomer(const std::map<QString, QVariant>& set) {
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"), set);
    }

    FormFacturaVenta* Abrir(const char* empresa = "MARVOLENTICA") {
        WriteFile(QStringLiteral("config.ini"), QByteArray(empresa) + "\nCENTRAL\n");
        f = OpenScreen<FormFacturaVenta>();
        return f;
    }

    // The user picks an entry of a search list (which becomes the list searched through).
    void Elegir(ComboBox* lista, const QString& texto) {
        lista->SetFocus();
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->SetListIndex(i);
    }
    void ElegirCliente(const char* nif) { Elegir(f->Combonif, QString::fromUtf8(nif)); }

    // Types over the box that has the focus (its text is selected on entry) and presses Enter.
    static void Teclea(const QString& texto) {
        QWidget* w = Focused();
        ASSERT_NE(w, nullptr);
        if (texto.isEmpty())
            PressKey(w, Qt::Key_Backspace);
        else
            TypeText(w, texto);
        PressKey(w, Qt::Key_Return);
    }
    static void Teclea(const char* texto) { Teclea(QString::fromUtf8(texto)); }

    // A line typed the usual way: reference, Enter (look-up); the description when the look-up
    // found nothing; quantity; price (Enter alone keeps the price looked up); discount, Enter.
    void Linea(const char* referencia, const char* cantidad, const char* precio,
               const char* descuento, const char* descripcion = "LINEA") {
        f->Textreferencia->SetFocus();
        Teclea(referencia);
        if (Focused() == f->Textdescripcion)
            Teclea(descripcion);
        ASSERT_EQ(Focused(), f->Textcantidad);
        Teclea(cantidad);
        ASSERT_EQ(Focused(), f->Textprecio);
        if (precio)
            Teclea(precio);
        else
            PressKey(f->Textprecio, Qt::Key_Return);
        ASSERT_EQ(Focused(), f->Textdescuento);
        Teclea(descuento);
    }

    QStringList FilaRejilla(int r) const {
        QStringList fila;
        for (int c = 0; c < f->Gridfacturas->Cols(); ++c)
            fila << f->Gridfacturas->TextMatrix(r, c);
        return fila;
    }
    // Gross, discounts, net, base, VAT, R.E., total, as the labels show them.
    QStringList Totales() const {
        return {f->Labelbruto->Caption(),       f->Labeldescuento->Caption(),
                f->Labelneto->Caption(),        f->Labelbase->Caption(),
                f->Labelimporteiva->Caption(),  f->Labelimporterecargo->Caption(),
                f->Labeltotalfactura->Caption()};
    }

    // An invoice stored as the screen stores it, with its counter.
    static void Guardada(const QString& nif, int ano, qint64 numero, const QString& fecha,
                         std::vector<LineaFactura> lineas, const QString& formaPago = "CON",
                         double iva = 21, double recargo = 5.2) {
        CabeceraFactura c;
        c.ejercicio = ano;
        c.nif = nif;
        c.fecha = fecha;
        c.formaPago = formaPago;
        c.iva = iva;
        c.recargo = recargo;
        Transaction t(Db());
        EscribirFactura(c, lineas, numero);
        if (UltimoNumero(ContadorFactura(ano)) < numero)
            ElevarContador(ContadorFactura(ano), numero);
        t.Commit();
    }
    static LineaFactura L(const char* ref, double unidades, const char* precio, double dto = 0,
                          const char* desc = "LINEA") {
        LineaFactura l;
        l.referencia = QString::fromUtf8(ref);
        l.descripcion = QString::fromUtf8(desc);
        l.unidades = unidades;
        l.precio = QString::fromUtf8(precio);
        l.descuento = dto;
        return l;
    }

    // One stored row, column by column with its name: every column checked, each failure
    // naming its column.
    void ExpectRow(const QString& table, const QString& where, const QVariantList& params,
                   const QStringList& expected) {
        QStringList names;
        for (Recordset rs = Db().OpenRecordset(
                 QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
             !rs.Eof(); rs.MoveNext())
            names << rs.Text(QStringLiteral("name"));
        const auto rows =
            Rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where +
                     QStringLiteral(" ORDER BY rowid"),
                 params);
        ASSERT_EQ(rows.size(), 1u) << table.toStdString();
        ASSERT_EQ(rows[0].size(), expected.size()) << table.toStdString();
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rows[0][i], expected[i]) << names.value(i).toStdString();
    }

    FormFacturaVenta* f = nullptr;
    // No dialog is shown and nothing reaches a printer: the documents printed are kept.
    PrintRecorder impresora;
    PrintDialogScript dialogoImpresion;
    FileDialogScript dialogoFichero;
};
