/*
 * Sets up the shared listing screen for customers: the customer listing data, the "cli" and "fcl"
 * name suffixes, customer captions and help texts, and the commercial-conditions fields shown
 * (condiciones true).
 */
#include "listings/ui/faclistado.h"

namespace {
const VarianteListadoForm kClientes = {
    .listado = &ListadoClientes,
    .caption = "Listado de fichas de Cientes",
    .sufijo = "cli",
    .sufijoBotones = "fcl",
    .unaParte = "Un cliente",
    .pestanaDatos = "Datos del Cliente",
    .etiquetaCodigo = "Código de Cliente:",
    .condiciones = true,
    .ayudaSeleccion = "LISTADO DE UN CLIENTE O DE TODOS",
    .ayudaListado = "EXTRACTO DE FICHAS DE CLIENTES",
    .ayudaFicha = "DATOS DE CLIENTES",
    .ayudaCerrar = "BORRA EL LISTADO",
    .trabajo = "Extracto de fichas de clientes",
};
} // namespace

Faclistado::Faclistado(QWidget* parent) : ListadoForm(kClientes, parent) {}
