// How an account-card screen saves: every save (entries added, changed, deleted, re-dated or
// marked) is one transaction, and the first failure rolls back everything it wrote. The
// supplier card then shows the error notice and appends its report to errores.txt; the
// customer card says in a message that nothing was saved.
#pragma once

#include "documents/error_log.h"

#include <functional>
#include <optional>

class GuardadoFicha {
public:
    // With a report (supplier card): the notice and the log of the document saves. Without
    // (customer card): a message with the error's number and cause.
    explicit GuardadoFicha(std::optional<RegistroErrores> registro);

    // Hears the index of the entry being written, for the report's loop variable.
    std::function<void(int)> Fila();

    // Runs the steps in one transaction and commits. Returns true when everything was stored;
    // false when nothing was (the failure has been told).
    bool Ejecutar(const std::function<void()>& pasos);

private:
    std::optional<GuardarDocumento> documento_;
};

// The customer card's message for a failed save.
QString TextoFalloFicha(const AppError& error);
