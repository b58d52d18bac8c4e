/*
 * Builds the supplier card by giving FichaForm one fixed variant: the supplier tables, an
 * 11-character NIF box and no customer conditions.
 */
#include "account_cards/ui/formfichasproveedores.h"

namespace {
// Without suppliers the screen stays open with its modes off, and a failed save is appended to
// errores.txt.
const FichaVariante kProveedores = {
    .party = &Proveedores(),
    .tablas = &FichasProveedores(),
    .caption = "Mantenimiento de Fichas de Proveedores",
    .pestanaDatos = "Datos Proveedor",
    .nifLength = 11,
    .condiciones = false,
    .cierraSinPartes = false,
    .registraErrores = true,
    .sinImportes = "Los campos haber y debe no pueden quedar en blanco",
    .soloPrincipal = "Para generar los vencimientos escriba el importe sólo en el HABER. "
                     "Por favor, revíselo",
    .totalDebe = "Total debe (",
    .totalHaber = "Total haber (",
};
} // namespace

FormFichasProveedores::FormFichasProveedores(QWidget* parent) : FichaForm(kProveedores, parent) {}
