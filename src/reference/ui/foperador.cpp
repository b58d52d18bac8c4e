#include "reference/ui/foperador.h"

namespace {
const CodeNameWords kWords = {
    .caption = "Mantenimiento de Operadores",
    .table = "operador",
    .codeColumn = "codigo_operador",
    .nameColumn = "nombre_operador",
    .thirdColumn = "observaciones_operador",
    .thirdLabel = "Observaciones",
    .thirdBox = "Textobservaciones",
};
} // namespace

Foperador::Foperador(QWidget* parent) : CodeNameForm(kWords, parent), Textobservaciones(third_) {}
