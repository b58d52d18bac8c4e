/*
 * Sets up the shared listing screen for suppliers: the supplier listing data, the "pro" and "fpr"
 * name suffixes, supplier captions and help texts, and no commercial-conditions fields
 * (condiciones false), so those controls are never created.
 */
#include "listings/ui/faplistado.h"

namespace {
const VarianteListadoForm kProveedores = {
    .listado = &ListadoProveedores,
    .caption = "Listado de fichas de Proveedores",
    .sufijo = "pro",
    .sufijoBotones = "fpr",
    .unaParte = "Un proveedor",
    .pestanaDatos = "Datos del Proveedor",
    .etiquetaCodigo = "Código de Proveedor:",
    .condiciones = false,
    .ayudaSeleccion = "LISTADO DE UN proENTE O DE TODOS",
    .ayudaListado = "EXTRACTO DE FICHAS DE proveedores",
    .ayudaFicha = "DATOS DE proveedores",
    .ayudaCerrar = "BORRA Y CIERRA EL LISTADO",
    .trabajo = "Extracto de fichas de proveedores",
};
} // namespace

Faplistado::Faplistado(QWidget* parent) : ListadoForm(kProveedores, parent) {}
