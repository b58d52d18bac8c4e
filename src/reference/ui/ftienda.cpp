/*
 * Builds the shop screen from the shared code-and-name screen, with an address box as its third
 * field.
 */
#include "reference/ui/ftienda.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Tiendas",
    .table = &Tiendas,
    .thirdLabel = "Dirección",
    .thirdBox = "Textdireccion",
};
} // namespace

Ftienda::Ftienda(QWidget* parent) : CodeNameForm(kWords, parent), Textdireccion(third_) {}
