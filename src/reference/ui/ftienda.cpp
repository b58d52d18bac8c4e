#include "reference/ui/ftienda.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Tiendas",
    .table = "tienda",
    .codeColumn = "codigo_tienda",
    .nameColumn = "nombre_tienda",
    .thirdColumn = "direccion_tienda",
    .thirdLabel = "Dirección",
    .thirdBox = "Textdireccion",
};
} // namespace

Ftienda::Ftienda(QWidget* parent) : CodeNameForm(kWords, parent), Textdireccion(third_) {}
