// Edition data: the words each company edition prints on its papers (letterheads, the company's
// bank-account line, the data-protection footer), kept in db/ediciones.json and built into the
// program.
//
// The file: {"ediciones": {CODE: {BLOCK: LINES or {"sociedad": LINES, "titular": LINES}}}}.
// CODE is the company code as config.ini gives it (compared exactly, case included). BLOCK
// names what the lines are for: "membrete_documento" (invoice and delivery-note letterhead),
// "linea_cuenta" (the company's account line), "pie_proteccion_datos" (the footer),
// "membrete_ticket" (the letterhead of the point-of-sale ticket, on 40 columns); further papers
// add blocks of their own ("membrete_listado", ...) and readers pass over blocks they do not
// know. A block with "sociedad" and "titular" changes with the date
// FechaCambioMembrete: "sociedad" up to and including that day, "titular" after it.
// LINES is an array of lines, printed in order, each an object:
//   "rol"     what the line says (for whoever edits the file; never printed),
//   "fuente"  font name ("Courier New", "Verdana"), "tamano" size in points,
//   "negrita" true/false, "color" "rojo" | "verde" | "ventana" (the window-text colour) or a
//             number (&HBBGGRR); each of these is set before the line and, when absent, left
//             as the printer has it,
//   "blancos" leading blanks, "texto" the words (absent: an empty line).
// A block may carry further members for its own reader (such a reader takes the block with
// BloqueEdicionJson). "membrete_listado" (the account-listing sheets, three lines in the
// listing's own font) gives each line "ancho", the columns its fixed text takes (padded or cut
// to it), and lines 2 and 3 "separacion", the blanks before the issue date and the sheet number.
#pragma once

#include <QDate>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Printer;

// The day after which the TORVELANDI edition prints its owner variant.
inline const QDate kFechaCambioMembrete{2019, 3, 31};
// True when the date variant of a paper printed on that day is the owner's ("titular").
bool FechaCambioMembrete(const QDate& today);

struct LineaEdicion {
    QString rol;
    std::optional<QString> fuente;
    std::optional<double> tamano;
    std::optional<bool> negrita;
    std::optional<uint32_t> color;
    int blancos = 0;
    QString texto;
    // The printed text: the leading blanks and the words.
    QString Texto() const { return QString(blancos, QLatin1Char(' ')) + texto; }
};

// The edition of a company code: an empty code is TORVELANDI (as config.ini reads it).
QString EdicionDe(const QString& codigoEmpresa);

// The lines of a block of the edition, in the date variant of that day; none when the code or
// the block is not in the file.
std::vector<LineaEdicion> BloqueEdicion(const QString& codigoEmpresa, const QString& bloque,
                                        const QDate& today);
// The same block as it stands in the file (date variant chosen), for blocks with members of
// their own; undefined when absent.
QJsonValue BloqueEdicionJson(const QString& codigoEmpresa, const QString& bloque,
                             const QDate& today);
// Every company code in the file. A test seam: the program asks for one code's words; the
// letterhead tests go through every edition the file holds.
QStringList CodigosEdicion();

// Prints the lines one by one: sets what each line sets, then prints the prefix, the blanks and
// the words.
void ImprimirLineas(Printer& printer, const std::vector<LineaEdicion>& lineas,
                    const QString& prefijo = QString());
