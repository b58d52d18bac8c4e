/*
 * Builds the customer card by giving FichaForm one fixed variant: the customer tables, a
 * 15-character NIF box, the commercial conditions shown, and the screen closing when there are no
 * customers.
 */
#include "account_cards/ui/formfichasclientes.h"

namespace {
// A failed save is told in a message only, never logged to a file.
const FichaVariante kClientes = {
    .party = &Clientes(),
    .tablas = &FichasClientes(),
    .caption = "Mantenimiento de Fichas de Clientes",
    .pestanaDatos = "Datos Personales",
    .nifLength = 15,
    .condiciones = true,
    .cierraSinPartes = true,
    .registraErrores = false,
    .sinImportes = "Los campos DEBE y HABER no pueden quedar en blanco",
    .soloPrincipal = "Para generar los vencimientos escriba el importe sólo en el DEBE. "
                     "Por favor, revíselo",
    .totalDebe = "Total DEBE (",
    .totalHaber = "Total HABER (",
};
} // namespace

FormFichasClientes::FormFichasClientes(QWidget* parent) : FichaForm(kClientes, parent) {}
