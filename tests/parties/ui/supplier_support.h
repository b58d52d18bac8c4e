// The supplier screen as the tests open it, suppliers stored as another program would store
// them, and the reference rows their codes name.
#pragma once

#include "common/database.h"
#include "common/statement.h"
#include "common/ui/controls.h"
#include "parties/ui/fproveedores.h"
#include "reference/formapago_table.h"
#include "support/ui/screen_helpers.h"

#include <QTest>
#include <map>

// Stores a party the way another program would: every column of the table in its order,
// the ones given by their field word (the column without its suffix) set, the other texts
// empty and the other numbers 0.
inline void AddParty(const QString& table, const QString& suffix,
                     const std::map<QString, QVariant>& set) {
    QVariantList values;
    QStringList names;
    QStringList marks;
    for (Recordset rs = Db().OpenRecordset(
             QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
         !rs.Eof(); rs.MoveNext()) {
        const QString word = rs.Text(QStringLiteral("name")).chopped(suffix.size());
        const QString type = rs.Text(QStringLiteral("type"));
        const auto it = set.find(word);
        values << (it != set.end() ? it->second
                   : type == QLatin1String("INTEGER") || type == QLatin1String("REAL")
                       ? QVariant(0)
                       : QVariant(QString()));
        names << rs.Text(QStringLiteral("name"));
        marks << QStringLiteral("?");
    }
    Db().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(','), marks.join(',')),
                 values);
}

inline void AddSupplier(const std::map<QString, QVariant>& set) {
    AddParty(QStringLiteral("proveedores"), QStringLiteral("_proveedor"), set);
}

// Banks, branches, a payment method, VAT types and shops for the codes to name.
inline void AddReferenceRows() {
    Db().ExecuteScript(
        QStringLiteral(
            "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0049', 'BANCO SANTANDER');"
            "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0081', 'BANCO SABADELL');"
            "INSERT INTO bancos (codigo_banco, nombre_banco) VALUES ('0200', 'BANCO D''ORS');"
            "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
            "direccion_sucursal) VALUES ('1500', '0049', 'GRAN VÍA', '');"
            "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
            "direccion_sucursal) VALUES ('2710', '0049', 'ALCALÁ', '');"
            "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
            "direccion_sucursal) VALUES ('1500', '0081', 'CENTRO', '');"
            "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
            "direccion_sucursal) VALUES ('0300', '0081', 'ALCALÁ', '');") +
        InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
        QStringLiteral("('CON', 'CONTADO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                       "('T30', 'TRANSFERENCIA', 1, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
        QStringLiteral("INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES "
                       "(1, 21, 0, 5.2);"
                       "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES "
                       "(2, 10, 0, 1.4);"
                       "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES "
                       "(3, 4, 0, 0.5);"
                       "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES "
                       "(7, 10, 15, 0);"
                       "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES "
                       "(1, 'CENTRAL', "
                       "'');"
                       "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES "
                       "(2, 'ALCALA', "
                       "'');"));
}

// Opens the screen as the main window does, active so that focus events happen.
inline Fproveedores* OpenSuppliers() {
    return OpenScreen<Fproveedores>();
}

// The name of the control that has the focus.
inline QString FocusName() {
    return Focused() ? Focused()->objectName() : QString();
}

const QString kHint = QStringLiteral("> > > Doble click para seleccionar < < <");
const QString kNoCode = QStringLiteral("No existe ese código. Por favor, revíselo");

// A code typed into its box, and what leaving the box for `leaveTo` gives.
struct LookupCase {
    TextBox* box;
    const char* typed;
    const char* bank; // the bank box, for the branch
    TextBox* leaveTo;
    Label* label;
    QString shown; // the label afterwards
    bool message;
    const char* focus; // where the focus ends
    const char* boxAfter;
};

// Types each case's code into its box of a party screen in mode "N", leaves the box for the
// case's `leaveTo`, and checks the message, the label, the focus and the box.
inline void ExpectLookups(PartyForm* form, const std::vector<LookupCase>& cases,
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
        c.leaveTo->SetFocus();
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
