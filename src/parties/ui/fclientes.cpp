#include "parties/ui/fclientes.h"

namespace {
const PartyVariant kClientes = {
    .party = &Clientes(),
    .caption = "Mantenimiento de Clientes",
    .nifLength = 15,
    .ibanAfterAccount = true,
    .vatPickByCode = true,
};
} // namespace

Fclientes::Fclientes(QWidget* parent) : PartyForm(kClientes, parent) {}

void Fclientes::Borrar() {
    const QString rate = Labelivaiva->Caption();
    PartyForm::Borrar();
    Labelivaiva->SetCaption(rate);
}

void Fclientes::Commandmodificar_Click() {
    PartyForm::Commandmodificar_Click();
    // Out of the enabled fields while the change lasts (no customer: the mode has ended).
    if (modo == Modo::Modificar)
        Textnif->SetEnabled(false);
}

void Fclientes::LeaveMode() {
    // Back among the enabled fields, so that leaving the mode disables it with the others.
    if (modo == Modo::Modificar)
        Textnif->SetEnabled(true);
    PartyForm::LeaveMode();
}
