#include "parties/ui/fproveedores.h"

namespace {
const PartyVariant kProveedores = {
    .party = &Proveedores(),
    .caption = "Mantenimiento de Proveedores",
    .nifLength = 11,
    .ibanAfterAccount = false,
    .commercialTerms = false,
    .vatPickByCode = false,
};
} // namespace

Fproveedores::Fproveedores(QWidget* parent) : PartyForm(kProveedores, parent) {}

std::vector<PartyColumn> Fproveedores::Columns() {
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
            {"mailing", Checkmailing, Flag},
            {"nombrefiscal", Textnombrefiscal, Upper},
            {"alta", Textalta, Date},
            {"observaciones", Textobservaciones, AsTyped},
            {"iban", TextIban, AsTyped}};
}
