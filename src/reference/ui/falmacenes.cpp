/*
 * Builds the warehouse screen by giving the shared code-and-name screen its caption, its table and
 * an address box as the third field.
 */
#include "reference/ui/falmacenes.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Almacenes",
    .table = &Almacenes,
    .thirdLabel = "Dirección",
    .thirdBox = "Textdireccion",
};
} // namespace

Falmacenes::Falmacenes(QWidget* parent) : CodeNameForm(kWords, parent), Textdireccion(third_) {}
