// The error notice and the error log of the document saves (invoice, delivery note, supplier
// account card), and the save frame that uses them: one transaction per save, and at the first
// failure everything the save wrote is rolled back, a report is appended to the save's log file
// in the program folder and the notice is shown, saying whether the report could be written.
#pragma once

#include "common/app_error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One field line of a report: the label (right-aligned so that its colon is the 18th
// character) and the text of the control as shown.
struct CampoRegistro {
    QString etiqueta;
    QString valor;
};

// What a save's report shows besides the error itself.
struct RegistroErrores {
    // The log file in the program folder: "errores.txt" (invoice, supplier card) or
    // "erralbar.txt" (delivery note).
    QString archivo;
    // The edit mode letter of the screen ("N", "M", "B", "O").
    QString operacion;
    // The screen's field lines, in order (eight for the invoice).
    std::vector<CampoRegistro> campos;
    // The loop variable: the grid row being written; empty before the line loop.
    QString variable;
    // The statement being run when the save failed, with its values written in.
    QString sentencia;
};

// The notice, a message box of style 48 titled "ERROR", with the error's number and cause. Its
// closing sentences say that nothing was saved and that the data are still on the screen, and
// that the report is written; or, given why it could not be (`registroFallido`), that it could
// not, and why.
void AvisoError(const AppError& error, const QString& registroFallido = {});
QString TextoAvisoError(const AppError& error, const QString& registroFallido = {});

// The report of one failure, line by line (24 lines with the invoice's eight fields), dated
// with the program's clock.
QStringList InformeError(const RegistroErrores& registro, const AppError& error);
// Appends the report, whole or not at all, to the log file of the program folder (created
// when missing), every line ending in CR LF. Returns why the file could not be written (a
// link in its place, a folder that takes no file, the disk full), empty when it was; nothing
// else happens then.
QString AnotarError(const RegistroErrores& registro, const AppError& error);

// One save: the steps run in one transaction on the shared connection and are committed. At
// the first failure everything they wrote is rolled back, and only then is `fallo` told the
// error, so whatever it shows waits for the user with no lock on the file. Returns true when
// everything was stored.
bool GuardarEnTransaccion(const std::function<void()>& pasos,
                          const std::function<void(const AppError&)>& fallo);

// The save of one document. Steps run in one transaction on the shared connection; the table
// units note each statement they run (Sentencia), and the save takes the one that failed for
// its report.
//
//   GuardarDocumento guardado(registroDeLaPantalla);
//   qint64 numero = mostrado;
//   if (guardado.Ejecutar([&] {
//           numero = RegistrarNumero(ContadorFactura(ejercicio), mostrado);
//           EscribirFactura(cabecera, lineas, numero, guardado.Fila());
//       })) {
//       // stored and committed; printing and the next document come after this point,
//       // and nothing failing there touches what was stored
//   }
//
// A false result means nothing of the document was stored (counter included), the report has
// been appended (or the notice said why it could not be) and the notice shown: the screen keeps
// every value and stays as it was.
class GuardarDocumento {
public:
    explicit GuardarDocumento(RegistroErrores registro) : registro_(std::move(registro)) {}

    // The loop variable shown by a report from here on.
    void Variable(const QString& f) { registro_.variable = f; }
    // A hook that sets the loop variable to the row being written, for the row writers.
    std::function<void(int)> Fila() {
        return [this](int fila) { Variable(QString::number(fila)); };
    }

    // Runs the steps in one transaction and commits. Returns true when everything was stored.
    bool Ejecutar(const std::function<void()>& pasos);

    const RegistroErrores& Registro() const { return registro_; }

private:
    RegistroErrores registro_;
};
