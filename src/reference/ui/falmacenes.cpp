#include "reference/ui/falmacenes.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Almacenes",
    .table = "almacen",
    .codeColumn = "codigo_almacen",
    .nameColumn = "nombre_almacen",
    .thirdColumn = "direccion_almacen",
    .thirdLabel = "Dirección",
    .thirdBox = "Textdireccion",
};
} // namespace

Falmacenes::Falmacenes(QWidget* parent) : CodeNameForm(kWords, parent), Textdireccion(third_) {}
