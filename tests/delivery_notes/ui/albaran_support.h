// Driving the delivery-note screen the way a user does, on the demo shop (three notes of 2026:
// central 1 and 2, Alcalá 1), on 15/03/2026 at the central shop.
#pragma once

#include "common/ui/calendar.h"
#include "common/ui/grid.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

class AlbaranScreenTest : public ProgramFolderTest {
protected:
    AlbaranScreenTest() : ProgramFolderTest(true) {}

    FormAlbaranVenta* Open() {
        f = OpenScreen<FormAlbaranVenta>();
        return f;
    }
    // Chooses the customer in the NIF list, as a user does: the list first takes the focus.
    void Customer(const QString& nif) {
        f->Combonif->SetFocus();
        const int i = f->Combonif->findText(nif);
        ASSERT_GE(i, 0) << nif.toStdString();
        f->Combonif->SetListIndex(i);
    }
    void Enter() { PressKey(Focused(), Qt::Key_Return); }
    // Types one line into the entry row: the reference (Enter looks it up), a description when
    // the look-up finds none, the quantity, a price when given, the discount; leaving the
    // discount box commits it.
    void Line(const QString& referencia, const QString& cantidad, const QString& descuento,
              const QString& precio = QString(), const QString& descripcion = QString()) {
        f->Textreferencia->SetFocus();
        TypeText(f->Textreferencia, referencia);
        Enter();
        if (Focused() == f->Textdescripcion) {
            TypeText(f->Textdescripcion, descripcion);
            Enter();
        }
        ASSERT_EQ(Focused(), f->Textcantidad);
        TypeText(f->Textcantidad, cantidad);
        Enter();
        if (!precio.isEmpty())
            TypeText(f->Textprecio, precio);
        Enter();
        ASSERT_EQ(Focused(), f->Textdescuento);
        TypeText(f->Textdescuento, descuento);
        Enter();
    }
    // The grid's data rows, each as its seven cells.
    std::vector<QStringList> Grid() const {
        std::vector<QStringList> rows;
        for (int r = 1; r < f->Gridfacturas->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < 7; ++c)
                row << f->Gridfacturas->TextMatrix(r, c);
            rows.push_back(row);
        }
        return rows;
    }
    // The totals as shown: gross, discounts, net, base, VAT, R.E., total.
    QStringList Totals() const {
        return {f->Labelbruto->Caption(),       f->Labeldescuento->Caption(),
                f->Labelneto->Caption(),        f->Labelbase->Caption(),
                f->Labelimporteiva->Caption(),  f->Labelimporterecargo->Caption(),
                f->Labeltotalfactura->Caption()};
    }
    QStringList Numbers() const { return Entries(f->Combonumerofactura); }
    std::vector<QStringList> Header(int tienda, qint64 numero) {
        return Rows(QStringLiteral("SELECT * FROM cabecera_albaran_venta WHERE "
                                   "tienda_cabecera_albaran_venta = ? AND "
                                   "ejercicio_cabecera_albaran_venta = 2026 AND "
                                   "numero_cabecera_albaran_venta = ?"),
                    {tienda, numero});
    }
    QStringList References(int tienda, qint64 numero) {
        QStringList out;
        for (const QStringList& r :
             Rows(QStringLiteral("SELECT referencia_detalle_albaran_venta FROM "
                                 "detalle_albaran_venta WHERE tienda_detalle_albaran_venta = ? "
                                 "AND ejercicio_detalle_albaran_venta = 2026 AND "
                                 "numero_detalle_albaran_venta = ? ORDER BY rowid"),
                  {tienda, numero}))
            out << r[0];
        return out;
    }

    FormAlbaranVenta* f = nullptr;
};
