#include "documents/error_log.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/statement.h"
#include "common/values.h"

namespace {

// Labels are right-aligned so that their colon is the 18th character of the line.
QString Linea(const QString& etiqueta, const QString& valor) {
    return etiqueta.rightJustified(17) + QStringLiteral(": ") + valor;
}

} // namespace

QString TextoAvisoError(const AppError& error, const QString& registroFallido) {
    // The message box shows each line break of the text as a new line.
    QString texto = QStringLiteral("Se ha detectado el siguiente error: \n\n  Error nº: ") +
                    QString::number(error.Number()) + QStringLiteral("\n  Causa  : ") +
                    error.Description() +
                    QStringLiteral("\n\nNo se ha guardado ningún dato, "
                                   "pero todos los datos siguen en la pantalla. \n\n");
    if (registroFallido.isEmpty())
        return texto +
               QStringLiteral("Se generará un registro de errores para su posterior tratamiento. ");
    return texto + QStringLiteral("No se ha podido escribir el registro de errores: ") +
           registroFallido;
}

void AvisoError(const AppError& error, const QString& registroFallido) {
    MsgBox(TextoAvisoError(error, registroFallido), vbExclamation, QStringLiteral("ERROR"));
}

QStringList InformeError(const RegistroErrores& registro, const AppError& error) {
    const QDateTime ahora = Clock::Now();
    QStringList lineas{QString(),
                       QStringLiteral("Fecha: ") + FormatFecha(ahora.date()),
                       QStringLiteral(" Hora: ") + FormatHora(ahora.time()),
                       QString(),
                       QStringLiteral("Error: ") + QString::number(error.Number()),
                       QStringLiteral(" Tipo: ") + error.Description(),
                       QString(),
                       Linea(QStringLiteral("Operación actual"), registro.operacion)};
    for (const CampoRegistro& campo : registro.campos)
        lineas << Linea(campo.etiqueta, campo.valor);
    lineas << QString() << QStringLiteral("Estado de las variables: ") << QString()
           << QStringLiteral("         F: ") + registro.variable << QStringLiteral("    buscar: ")
           << registro.sentencia << QString() << QString(80, u'*');
    return lineas;
}

QString AnotarError(const RegistroErrores& registro, const AppError& error) {
    try {
        AppendText(ProgramFile(registro.archivo), InformeError(registro, error));
        return QString();
    } catch (const AppError& e) {
        // A log that cannot be written stops nothing; the notice says so.
        return e.Description();
    }
}

bool GuardarEnTransaccion(const std::function<void()>& pasos,
                          const std::function<void(const AppError&)>& fallo) {
    try {
        // The start and the end of the transaction are statements of their own: a file that
        // another workstation keeps locked fails there, and the report says so.
        NotarSentencia(QStringLiteral("BEGIN IMMEDIATE"));
        Transaction transaccion(Db());
        OlvidarUltimaSentencia();
        pasos();
        NotarSentencia(QStringLiteral("COMMIT"));
        transaccion.Commit();
        return true;
    } catch (const AppError& error) {
        // The transaction has been rolled back by now.
        fallo(error);
        return false;
    }
}

bool GuardarDocumento::Ejecutar(const std::function<void()>& pasos) {
    return GuardarEnTransaccion(pasos, [this](const AppError& error) {
        registro_.sentencia = UltimaSentencia();
        // The report first: the notice says whether it could be written, and why not.
        AvisoError(error, AnotarError(registro_, error));
    });
}
