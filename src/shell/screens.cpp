/*
 * Maps the class name of each screen to a factory that builds a new instance of it, so that a
 * caller can open a screen from its name alone. A name that is not in the table yields an empty
 * factory.
 */
#include "shell/screens.h"

#include "catalogue/estructura.h"
#include "catalogue/farticulos.h"
#include "common/form.h"
#include "parties/fclientes.h"
#include "parties/fproveedores.h"
#include "reference/bancos.h"
#include "reference/falmacenes.h"
#include "reference/fformapago.h"
#include "reference/foperador.h"
#include "reference/ftienda.h"
#include "reference/sucursales.h"
#include "reference/tipoiva.h"
#include "shell/fcompactar.h"

#include <map>

namespace {
// Each call of the factory builds a fresh screen and hands it to the caller as a plain Form
// pointer.
template <class T> ScreenFactory Make() {
    return [] { return static_cast<Form*>(new T); };
}

// One line per screen class.
const std::map<QString, ScreenFactory>& Screens() {
    // Built once, on the first lookup, and shared by every lookup after it. A screen class that
    // has no line here cannot be found by name.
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
    };
    return screens;
}
} // namespace

// FindScreen("TipoIva") returns the factory for TipoIva. An unlisted or misspelled name returns an
// empty ScreenFactory, which the caller must test before calling it.
ScreenFactory FindScreen(const QString& className) {
    const auto it = Screens().find(className);
    return it == Screens().end() ? ScreenFactory() : it->second;
}
