/*
 * Sets up the party screen for suppliers: their table, caption, an 11-character NIF and both
 * option flags off.
 */
#include "parties/ui/fproveedores.h"

namespace {
const PartyVariant kProveedores = {
    .party = &Proveedores(),
    .caption = "Mantenimiento de Proveedores",
    .nifLength = 11,
    .ibanAfterAccount = false,
    .vatPickByCode = false,
};
} // namespace

Fproveedores::Fproveedores(QWidget* parent) : PartyForm(kProveedores, parent) {}
