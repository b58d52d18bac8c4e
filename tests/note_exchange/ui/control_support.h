// Driving the delivery-note control screen the way a user does, on the demo shop (central 1
// and 2 pending, Alcalá 1 received; direct invoices 1 and 2 of 2026), at the central shop.
#pragma once

#include "common/ui/grid.h"
#include "note_exchange/ui/formcontrolalbaran.h"
#include "support/ui/screen_helpers.h"
#include "support/ui/ui_input.h"

class ControlScreenTest : public ProgramFolderTest {
protected:
    explicit ControlScreenTest(bool demo = true) : ProgramFolderTest(demo) {}

    FormControlAlbaran* Open() {
        f = OpenScreen<FormControlAlbaran>();
        return f;
    }
    // Chooses a shop in the list by its position, as a user's pick does.
    void Shop(int index) { f->ComboTienda->SetListIndex(index); }
    void Year(const QString& year) {
        f->ComboEjercicio->SetListIndex(f->ComboEjercicio->findText(year));
    }
    // The numbers and states of the listed notes, "00001 P".
    QStringList Listed() const {
        QStringList out;
        for (int r = 1; r < f->GridAlbaranes->Rows(); ++r)
            out << f->GridAlbaranes->TextMatrix(r, 3) + u' ' + f->GridAlbaranes->TextMatrix(r, 5);
        return out;
    }
    // The data row that lists this note number, 0 when none does.
    int RowOf(const QString& numero) const {
        for (int r = 1; r < f->GridAlbaranes->Rows(); ++r)
            if (f->GridAlbaranes->TextMatrix(r, 3) == numero)
                return r;
        return 0;
    }
    void Pick(const QString& numero) {
        const int r = RowOf(numero);
        ASSERT_GT(r, 0) << numero.toStdString();
        ClickCell(f->GridAlbaranes, r, 1);
        ASSERT_EQ(f->GridAlbaranes->Row(), r);
    }
    QString State(int tienda, int ejercicio, qint64 numero) {
        const auto rows = Rows(QStringLiteral("SELECT estado_cabecera_albaran_venta FROM "
                                              "cabecera_albaran_venta WHERE "
                                              "tienda_cabecera_albaran_venta = ? AND "
                                              "ejercicio_cabecera_albaran_venta = ? AND "
                                              "numero_cabecera_albaran_venta = ?"),
                               {tienda, ejercicio, numero});
        return rows.empty() ? QStringLiteral("<none>") : rows[0][0];
    }

    FormControlAlbaran* f = nullptr;
};
