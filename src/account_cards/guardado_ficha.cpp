/*
 * Runs one account-card save in a transaction and reports its failure in one of two ways. With a
 * report, GuardarDocumento runs the steps and logs the failure. Without one, GuardarEnTransaccion
 * runs them and shows TextoFalloFicha's message box. Fila hands on the report's row hook, or an
 * empty function.
 */
#include "account_cards/guardado_ficha.h"

#include "common/msgbox.h"

GuardadoFicha::GuardadoFicha(std::optional<RegistroErrores> registro) {
    if (registro)
        documento_.emplace(std::move(*registro));
}

std::function<void(int)> GuardadoFicha::Fila() {
    if (documento_)
        return documento_->Fila();
    return {};
}

QString TextoFalloFicha(const AppError& error) {
    return QStringLiteral("No se ha podido guardar el apunte: \n\n  Error nº: ") +
           QString::number(error.Number()) + QStringLiteral("\n  Causa  : ") + error.Description() +
           QStringLiteral("\n\nNo se ha guardado ningún dato, "
                          "pero todos los datos siguen en la pantalla. ");
}

bool GuardadoFicha::Ejecutar(const std::function<void()>& pasos) {
    if (documento_)
        return documento_->Ejecutar(pasos);
    // Without a report, the message box is the only place the failure shows: nothing is logged.
    return GuardarEnTransaccion(pasos, [](const AppError& error) {
        MsgBox(TextoFalloFicha(error), vbExclamation, QStringLiteral("ERROR"));
    });
}
