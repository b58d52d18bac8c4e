// The supplier screen as the tests open it, suppliers stored as another program would store
// them, and the reference rows their codes name.
#pragma once

#include "common/controls.h"
#include "common/database.h"
#include "parties/fproveedores.h"
#include "support/fixture.h"

#include <QTest>
#include <map>

// The columns of proveedores in table order, the way every writer inserts them.
inline const std::vector<const char*>& SupplierColumns() {
    static const std::vector<const char*> columns = {"codigo",
                                                     "nif",
                                                     "nombre",
                                                     "apellidos",
                                                     "nombrecomercial",
                                                     "domicilio",
                                                     "poblacion",
                                                     "provincia",
                                                     "nacionalidad",
                                                     "codigopostal",
                                                     "telefono1",
                                                     "telefono2",
                                                     "movil1",
                                                     "movil2",
                                                     "web",
                                                     "email",
                                                     "fax",
                                                     "contacto1",
                                                     "contacto1telefono",
                                                     "contacto1email",
                                                     "contacto2",
                                                     "contacto2telefono",
                                                     "contacto2email",
                                                     "contacto3",
                                                     "contacto3telefono",
                                                     "contacto3email",
                                                     "banco",
                                                     "sucursal",
                                                     "digitocontrol",
                                                     "numerocuenta",
                                                     "diacobro1",
                                                     "diacobro2",
                                                     "formapago",
                                                     "mailing",
                                                     "nombrefiscal",
                                                     "alta",
                                                     "observaciones",
                                                     "iban"};
    return columns;
}

// Stores a supplier: empty texts and zeros but for the columns given (by their field word).
inline void AddSupplier(const std::map<QString, QVariant>& set) {
    static const QStringList numbers = {"codigopostal",
                                        "telefono1",
                                        "telefono2",
                                        "movil1",
                                        "movil2",
                                        "fax",
                                        "contacto1telefono",
                                        "contacto2telefono",
                                        "contacto3telefono",
                                        "digitocontrol",
                                        "numerocuenta",
                                        "diacobro1",
                                        "diacobro2",
                                        "mailing"};
    QVariantList values;
    QStringList marks;
    for (const char* word : SupplierColumns()) {
        const QString w = QString::fromLatin1(word);
        const auto it = set.find(w);
        values << (it != set.end()       ? it->second
                   : numbers.contains(w) ? QVariant(0)
                                         : QVariant(QString()));
        marks << QStringLiteral("?");
    }
    Db().Execute(QStringLiteral("INSERT INTO proveedores VALUES (%1)").arg(marks.join(',')),
                 values);
}

// Banks, branches, a payment method, VAT types and shops for the codes to name.
inline void AddReferenceRows() {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO bancos VALUES ('0049', 'BANCO SANTANDER');"
        "INSERT INTO bancos VALUES ('0081', 'BANCO SABADELL');"
        "INSERT INTO bancos VALUES ('0200', 'BANCO D''ORS');"
        "INSERT INTO bancos_sucursales VALUES ('1500', '0049', 'GRAN VÍA', '');"
        "INSERT INTO bancos_sucursales VALUES ('2710', '0049', 'ALCALÁ', '');"
        "INSERT INTO bancos_sucursales VALUES ('1500', '0081', 'CENTRO', '');"
        "INSERT INTO bancos_sucursales VALUES ('0300', '0081', 'ALCALÁ', '');"
        "INSERT INTO formapago VALUES ('CON', 'CONTADO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);"
        "INSERT INTO formapago VALUES ('T30', 'TRANSFERENCIA', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0);"
        "INSERT INTO iva VALUES (1, 21, 0, 5.2);"
        "INSERT INTO iva VALUES (2, 10, 0, 1.4);"
        "INSERT INTO iva VALUES (3, 4, 0, 0.5);"
        "INSERT INTO iva VALUES (7, 10, 15, 0);"
        "INSERT INTO tienda VALUES (1, 'CENTRAL', '');"
        "INSERT INTO tienda VALUES (2, 'ALCALA', '');"));
}

// Opens the screen as the main window does, active so that focus events happen.
inline Fproveedores* OpenSuppliers() {
    auto* form = new Fproveedores;
    form->Load();
    ShowActive(form);
    return form;
}

// The name of the control that has the focus.
inline QString FocusName() {
    return Focused() ? Focused()->objectName() : QString();
}

const QString kHint = QStringLiteral("> > > Doble click para seleccionar < < <");
const QString kNoCode = QStringLiteral("No existe ese código. Por favor, revíselo");

// A code typed into its box, and what leaving the box (for `leaveTo`) gives.
struct LookupCase {
    TextBox* box;
    const char* typed;
    const char* bank; // the bank box, for the branch
    Label* label;
    QString shown; // the label afterwards
    bool message;
    const char* focus; // where the focus ends
    const char* boxAfter;
};

// Types each case's code into its box of a party screen in mode "N", leaves the box for
// `leaveTo`, and checks the message, the label, the focus and the box.
inline void ExpectLookups(PartyForm* form, TextBox* leaveTo, const std::vector<LookupCase>& cases,
                          MsgBoxScript& boxes) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        for (TextBox* box : {form->Textbanco, form->Textsucursal, form->Textformapago,
                             form->Textcodigoiva, form->Textcodigotienda})
            box->SetText(QString());
        c.box->SetFocus();
        boxes.Clear();
        for (Label* label : {form->Labelbanco, form->Labelsucursal, form->Labelformapago,
                             form->Labeliva, form->Labelivaiva, form->Labeltienda})
            label->SetCaption(QStringLiteral("ANTES"));
        form->Textbanco->SetText(QString::fromLatin1(c.bank));
        TypeText(c.box, QString::fromLatin1(c.typed));
        leaveTo->SetFocus();
        if (c.message) {
            ASSERT_EQ(boxes.Texts(), std::vector<QString>{kNoCode});
            EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
            EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Corvalent"));
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
        }
        EXPECT_EQ(c.label->Caption(), c.shown);
        EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(c.box->Text(), QString::fromLatin1(c.boxAfter));
        // The VAT hint shows exactly while the VAT box has the focus.
        EXPECT_EQ(form->Labeliva->isVisible(), Focused() == form->Textcodigoiva);
    }
}
