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
