/*
 * Builds the operator screen from the shared code-and-name screen, with an Observaciones box as
 * its third field.
 */
#include "reference/ui/foperador.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Operadores",
    .table = &Operadores,
    .thirdLabel = "Observaciones",
    .thirdBox = "Textobservaciones",
};
} // namespace

Foperador::Foperador(QWidget* parent) : CodeNameForm(kWords, parent), Textobservaciones(third_) {}
