#include "parties/ui/fclientes.h"

namespace {
const PartyVariant kClientes = {
    .party = &Clientes(),
    .caption = "Mantenimiento de Clientes",
    .nifLength = 15,
    .ibanAfterAccount = true,
    .commercialTerms = true,
    .vatPickByCode = true,
};
} // namespace

Fclientes::Fclientes(QWidget* parent) : PartyForm(kClientes, parent) {}

std::vector<PartyColumn> Fclientes::Columns() {
    using enum PartyValue;
    return {{"codigo", Textcodigo, Upper},
            {"nif", Textnif, Upper},
            {"nombre", Textnombre, Upper},
            {"apellidos", Textapellidos, Upper},
            {"nombrecomercial", Textnombrecomercial, Upper},
            {"domicilio", Textdomicilio, Upper},
            {"poblacion", Textpoblacion, Upper},
            {"provincia", Textprovincia, Upper},
            {"nacionalidad", Textnacionalidad, Upper},
            {"codigopostal", Textcodigopostal, Number},
            {"telefono1", Texttelefono1, Number},
            {"telefono2", Texttelefono2, Number},
            {"movil1", Textmovil1, Number},
            {"movil2", Textmovil2, Number},
            {"web", Textweb, AsTyped},
            {"email", Textemail, AsTyped},
            {"fax", Textfax, Number},
            {"contacto1", Textcontacto1, Upper},
            {"contacto1telefono", Textcontacto1telefono, Number},
            {"contacto1email", Textcontacto1email, AsTyped},
            {"contacto2", Textcontacto2, Upper},
            {"contacto2telefono", Textcontacto2telefono, Number},
            {"contacto2email", Textcontacto2email, AsTyped},
            {"contacto3", Textcontacto3, Upper},
            {"contacto3telefono", Textcontacto3telefono, Number},
            {"contacto3email", Textcontacto3email, AsTyped},
            {"banco", Textbanco, AsTyped},
            {"sucursal", Textsucursal, AsTyped},
            {"digitocontrol", Textdigitocontrol, Pad2},
            {"numerocuenta", Textnumerocuenta, Pad10},
            {"diacobro1", Textdiacobro1, Number},
            {"diacobro2", Textdiacobro2, Number},
            {"formapago", Textformapago, Upper},
            {"codigotarifa", Combotarifa, Tariff},
            {"descuentoarticulo", Textdescuentoarticulo, Number},
            {"descuentofactura", Textdescuentofactura, Number},
            {"codigoiva", Textcodigoiva, Number},
            {"facturable", Checkfacturable, Flag},
            {"limitefacturacion", Textlimitefacturacion, AsTyped},
            {"mailing", Checkmailing, Flag},
            {"codigotienda", Textcodigotienda, Number},
            {"codigocomercial", Textcodigocomercial, Upper},
            {"nombrefiscal", Textnombrefiscal, Upper},
            {"alta", Textalta, Date},
            {"observaciones", Textobservaciones, AsTyped},
            {"iban", TextIban, AsTyped}};
}

void Fclientes::Borrar() {
    const QString rate = Labelivaiva->Caption();
    PartyForm::Borrar();
    Labelivaiva->SetCaption(rate);
}

void Fclientes::Commandmodificar_Click() {
    PartyForm::Commandmodificar_Click();
    // Out of the enabled fields while the change lasts (no customer: the mode has ended).
    if (modo == QLatin1String("M"))
        Textnif->SetEnabled(false);
}

void Fclientes::LeaveMode() {
    // Back among the enabled fields, so that leaving the mode disables it with the others.
    if (modo == QLatin1String("M"))
        Textnif->SetEnabled(true);
    PartyForm::LeaveMode();
}
