#include "shell/ui/screens.h"

#include "account_cards/ui/formfichasclientes.h"
#include "account_cards/ui/formfichasproveedores.h"
#include "catalogue/ui/estructura.h"
#include "catalogue/ui/farticulos.h"
#include "common/ui/form.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "invoices/ui/formfacturaventa.h"
#include "listings/ui/faclistado.h"
#include "listings/ui/faplistado.h"
#include "note_exchange/ui/formcontrolalbaran.h"
#include "parties/ui/fclientes.h"
#include "parties/ui/fproveedores.h"
#include "pos/ui/ftpv.h"
#include "reference/ui/bancos.h"
#include "reference/ui/falmacenes.h"
#include "reference/ui/fformapago.h"
#include "reference/ui/foperador.h"
#include "reference/ui/ftienda.h"
#include "reference/ui/sucursales.h"
#include "reference/ui/tipoiva.h"
#include "shell/ui/fcompactar.h"

#include <map>

namespace {
template <class T> ScreenFactory Make() {
    return [] { return static_cast<Form*>(new T); };
}

// One line per screen class.
const std::map<QString, ScreenFactory>& Screens() {
    static const std::map<QString, ScreenFactory> screens = {
        {QStringLiteral("Bancos"), Make<Bancos>()},
        {QStringLiteral("Sucursales"), Make<Sucursales>()},
        {QStringLiteral("TipoIva"), Make<TipoIva>()},
        {QStringLiteral("Fcompactar"), Make<Fcompactar>()},
        {QStringLiteral("Ftienda"), Make<Ftienda>()},
        {QStringLiteral("Falmacenes"), Make<Falmacenes>()},
        {QStringLiteral("Foperador"), Make<Foperador>()},
        {QStringLiteral("Fformapago"), Make<Fformapago>()},
        {QStringLiteral("Estructura"), Make<Estructura>()},
        {QStringLiteral("Farticulos"), Make<Farticulos>()},
        {QStringLiteral("Fproveedores"), Make<Fproveedores>()},
        {QStringLiteral("Fclientes"), Make<Fclientes>()},
        {QStringLiteral("FTpv"), Make<FTpv>()},
        {QStringLiteral("FormAlbaranVenta"), Make<FormAlbaranVenta>()},
        {QStringLiteral("FormControlAlbaran"), Make<FormControlAlbaran>()},
        {QStringLiteral("FormFichasClientes"), Make<FormFichasClientes>()},
        {QStringLiteral("FormFichasProveedores"), Make<FormFichasProveedores>()},
        {QStringLiteral("Faclistado"), Make<Faclistado>()},
        {QStringLiteral("Faplistado"), Make<Faplistado>()},
        {QStringLiteral("FormFacturaVenta"), Make<FormFacturaVenta>()},
    };
    return screens;
}
} // namespace

ScreenFactory FindScreen(const QString& className) {
    const auto it = Screens().find(className);
    return it == Screens().end() ? ScreenFactory() : it->second;
}

QStringList ScreenNames() {
    QStringList names;
    for (const auto& [name, factory] : Screens())
        names << name;
    return names;
}
