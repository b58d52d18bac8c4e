// The customer screen as the tests open it and customers stored as another program would
// store them. The reference rows and the typing helpers are the suppliers' ones.
#pragma once

#include "parties/fclientes.h"
#include "supplier_support.h"

// The columns of clientes in table order (each is the word + "_cliente").
inline const std::vector<const char*>& CustomerColumns() {
    // AddCustomer inserts by position with no column list, so this order must match the clientes
    // table column for column; a column added or moved in the table but not here shifts every
    // later value into the wrong column. Beside the supplier columns it carries the rate,
    // discounts, VAT, invoicing, shop and sales-agent fields. The vector is built once and shared
    // by reference.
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
                                                     "codigotarifa",
                                                     "descuentoarticulo",
                                                     "descuentofactura",
                                                     "codigoiva",
                                                     "facturable",
                                                     "limitefacturacion",
                                                     "mailing",
                                                     "codigotienda",
                                                     "codigocomercial",
                                                     "nombrefiscal",
                                                     "alta",
                                                     "observaciones",
                                                     "iban"};
    return columns;
}

// Stores a customer: empty texts and zeros but for the columns given (by their field word).
inline void AddCustomer(const std::map<QString, QVariant>& set) {
    // Columns named here default to 0 and every other column defaults to an empty text,
    // limitefacturacion and codigocomercial among them, since neither is listed.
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
                                        "codigotarifa",
                                        "descuentoarticulo",
                                        "descuentofactura",
                                        "codigoiva",
                                        "facturable",
                                        "mailing",
                                        "codigotienda"};
    // Both lists grow in step, one entry per column, so the statement always has as many
    // placeholders as bound values: 46.
    QVariantList values;
    QStringList marks;
    // Keys in the map are matched by the bare column word, case and all, without the "_cliente"
    // ending; a key that is not a column word is never looked up and has no effect.
    for (const char* word : CustomerColumns()) {
        const QString w = QString::fromLatin1(word);
        const auto it = set.find(w);
        // Example: AddCustomer({{"codigo", 7}, {"nombre", "A"}}) binds 7 for codigo and "A" for
        // nombre, 0 for codigopostal and an empty text for nif. A value given in the map is bound
        // as it is, with no check of its type.
        values << (it != set.end()       ? it->second
                   : numbers.contains(w) ? QVariant(0)
                                         : QVariant(QString()));
        marks << QStringLiteral("?");
    }
    // The statement reads INSERT INTO clientes VALUES (?,?,…,?), with the values bound in the same
    // order as the marks. A row that breaks a table constraint, such as a repeated code if codigo
    // is a key, goes to Db().Execute to handle.
    Db().Execute(QStringLiteral("INSERT INTO clientes VALUES (%1)").arg(marks.join(',')), values);
}

// Opens the screen as the main window does, active so that focus events happen.
inline Fclientes* OpenCustomers() {
    // The form is loaded before it is shown, the same order OpenSuppliers uses. Nothing here
    // deletes it: the caller keeps the returned pointer.
    auto* form = new Fclientes;
    form->Load();
    ShowActive(form);
    return form;
}
