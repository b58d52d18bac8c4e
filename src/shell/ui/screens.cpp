/*
 * Holds the table of the main window's menu bar, row by row in display order; depth 0 is a top
 * menu, 1 is its entry, 2 is an entry of a submenu. Rows that open a screen also carry its class
 * name, a factory for it and its window kind and size. MenuRows hands the whole table to its
 * reader. Screens builds, on first use, a map from class name to factory out of those rows, and
 * FindScreen and ScreenNames read only that map. A screen reaches both the menu and the lookup
 * through its single Open row.
 */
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
#include "shell/ui/mdi.h"

#include <map>

namespace {

// Plain function pointers to Make<T> all share the type Form* (*)(), so one map can hold the
// factory of every screen class. The object is created with new and no parent.
template <class T> Form* Make() {
    return new T;
}

// Fields that the designated initialisers do not name keep MenuRow's own defaults, so a Menu row
// has no screen, factory or command.
constexpr MenuRow Menu(int depth, const char* name, const char* caption) {
    return {.kind = MenuRow::Menu, .depth = depth, .name = name, .caption = caption};
}

constexpr MenuRow Separator(int depth, const char* name) {
    return {.kind = MenuRow::Separator, .depth = depth, .name = name};
}

// An Open row without window arguments opens maximised with no size. The width and height are in
// twips and apply to windows that are not maximised and whose screen sets no design size.
template <class T>
constexpr MenuRow Open(int depth, const char* name, const char* caption, const char* screen,
                       ScreenWindow window = ScreenWindow::Maximised, int width = 0,
                       int height = 0) {
    return {.kind = MenuRow::Item,
            .depth = depth,
            .name = name,
            .caption = caption,
            .screen = screen,
            .make = &Make<T>,
            .window = window,
            .width = width,
            .height = height};
}

// With the default null command, an item has nothing to run; the table's comments mark such rows
// as never available.
constexpr MenuRow Command(int depth, const char* name, const char* caption,
                          void (MDI::*command)() = nullptr) {
    return {.kind = MenuRow::Item,
            .depth = depth,
            .name = name,
            .caption = caption,
            .command = command};
}

// Short aliases that keep the sized Open rows of the table readable.
constexpr ScreenWindow kDesignSize = ScreenWindow::DesignSize;
constexpr ScreenWindow kFixed = ScreenWindow::Fixed;

// The menu bar. A new screen is one Open row here (and the include of its header above).
const MenuRow kMenu[] = {
    Menu(0, "MnuArchivo", "&Archivo"),
    Menu(1, "mnuArchivoItemClientes", "&Clientes"),
    Open<Fclientes>(2, "mnuArchivoItemClientesMantenimiento", "&Mantenimiento", "Fclientes"),
    Open<FormFichasClientes>(2, "mnuArchivoItemClientesFichas", "&Fichas", "FormFichasClientes"),
    Open<Faclistado>(2, "mnuArchivoItemClientesListado", "&Listado", "Faclistado"),
    Menu(1, "mnuArchivoItemProveedores", "&Proveedores"),
    Open<Fproveedores>(2, "mnuArchivoItemProveedoresMantenimiento", "&Mantenimiento",
                       "Fproveedores"),
    Open<FormFichasProveedores>(2, "mnuArchivoItemProveedoresFichas", "&Fichas",
                                "FormFichasProveedores"),
    Open<Faplistado>(2, "mnuArchivoItemProveedoresListado", "&Listado", "Faplistado"),
    Separator(1, "barra1"),
    Open<Estructura>(1, "mnuArchivoItemMantenimientoEstructura", "&Estructura", "Estructura",
                     kDesignSize, 6855, 6105),
    Open<Farticulos>(1, "mnuArchivoItemMantenimientoArticulos", "&Artículos", "Farticulos"),
    Open<Fformapago>(1, "mnuArchivoItemMantenimientoformapago", "&Formas de Pago", "Fformapago",
                     kFixed, 10575, 3945),
    Open<TipoIva>(1, "mnuArchivoItemMantenimientoIva", "&I.V.A.", "TipoIva", kDesignSize, 4455,
                  3120),
    Separator(1, "barra2"),
    Open<Bancos>(1, "MnuArchivoItemMantenimientoBancos", "&Bancos", "Bancos", kDesignSize, 5685,
                 3210),
    Open<Sucursales>(1, "MnuArchivoItemMantenimientosucursales", "S&ucursales", "Sucursales",
                     kDesignSize, 6975, 2670),
    Separator(1, "barra3"),
    Open<Ftienda>(1, "MnuArchivoItemMantenimientotiendas", "&Tiendas", "Ftienda", kFixed, 7695,
                  2325),
    Open<Falmacenes>(1, "MnuArchivoItemMantenimientoalmacenes", "A&lmacenes", "Falmacenes", kFixed,
                     7695, 2325),
    Open<Foperador>(1, "MnuArchivoItemMantenimientooperadores", "&Operadores", "Foperador", kFixed,
                    7695, 2325),
    Separator(1, "barra4"),
    Command(1, "mnuSalir", "&Salir", &MDI::mnuSalir_Click),

    Menu(0, "MnuTpv", "&T.P.V."),
    Open<FTpv>(1, "MnuTpvVenta", "&Venta TPV", "FTpv"),
    Separator(1, "barra6"),
    Command(1, "MnuTpvArqueo", "&Arqueo"), // the cash count: never available

    Menu(0, "Mnuventas", "&Ventas"),
    Open<FormAlbaranVenta>(1, "MnuventasItemalbarandirecto", "&Albarán Directo",
                           "FormAlbaranVenta"),
    Open<FormControlAlbaran>(1, "MnuventasItemcontrolalbaran", "&Control de Albaranes",
                             "FormControlAlbaran"),
    Separator(1, "barra8"),
    Open<FormFacturaVenta>(1, "MnuventasItemfacturadirecta", "&Factura Directa",
                           "FormFacturaVenta"),

    Menu(0, "MnuUtilidades", "&Utilidades"),
    Open<Fcompactar>(1, "MnuUtilidadesCompactar", "&Compactar", "Fcompactar", kFixed, 6270, 2415),
    Command(1, "MnuUtilidadesReparar", "&Reparar"), // repair: never available
    Separator(1, "barra7"),
    Command(1, "MnuUtilidadesCalculadora", "Ca&lculadora", &MDI::MnuUtilidadesCalculadora_Click),

    Menu(0, "MnuVentana", "Ve&ntana"),
    Command(1, "MnuVentanaHorizontal", "Mosaico &horizontal", &MDI::MnuVentanaHorizontal_Click),
    Command(1, "MnuVentanaVertical", "Mosaico &vertical", &MDI::MnuVentanaVertical_Click),
    Command(1, "MnuVentanaCascada", "&Cascada", &MDI::MnuVentanaCascada_Click),
    Command(1, "MnuVentanaOrganizar", "&Organizar iconos", &MDI::MnuVentanaOrganizar_Click),

    Menu(0, "MnuAyuda", "A&yuda"),
    Command(1, "MnuAyudaAcerca", "&Acerca de ...", &MDI::MnuAyudaAcerca_Click),
};

// The screens of the menu by class name.
const std::map<QString, Form* (*)()>& Screens() {
    // Built once, on the first call, as a function-local static, from the rows that name a screen.
    // Separators, menus and command items are skipped. If a class name appeared twice, emplace
    // would keep the factory of the first row.
    static const std::map<QString, Form* (*)()> screens = [] {
        std::map<QString, Form* (*)()> byName;
        for (const MenuRow& row : kMenu)
            if (row.screen)
                byName.emplace(QString::fromLatin1(row.screen), row.make);
        return byName;
    }();
    return screens;
}

} // namespace

// Spans the whole static array in table order, menus, separators and commands included; the array
// lives for the whole program, so the span never dangles.
std::span<const MenuRow> MenuRows() {
    return kMenu;
}

ScreenFactory FindScreen(const QString& className) {
    const auto it = Screens().find(className);
    // A class name with no Open row yields a default-constructed ScreenFactory rather than a
    // lookup failure.
    return it == Screens().end() ? ScreenFactory() : ScreenFactory(it->second);
}

QStringList ScreenNames() {
    // The names come out in the map's QString order, sorted alphabetically, not in menu order.
    QStringList names;
    for (const auto& [name, make] : Screens())
        names << name;
    return names;
}
