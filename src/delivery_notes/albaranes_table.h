// The delivery-note tables: cabecera_albaran_venta (one header row per note) and
// detalle_albaran_venta (one row per line), in the column order of the invoice tables (but for
// the invoice line's long description): their columns are described once in
// documents/document_rows.h and named in every insert.
//
// A note is its shop, series, year and number: every shop numbers its own notes, so the central
// shop, which receives the notes of its branches, holds equal years and numbers of different
// shops. Every read, change and delete here goes by all four; a unique index keeps them to one
// header. The lines carry no line number and come back in the order they were written.
//
// Writers: the delivery-note screen (new, changed, deleted notes); the control screen (the
// state of a sent or invoiced note, the notes received from a branch). Each statement runs
// through Sentencia, so a failed save's log shows the statement that failed.
#pragma once

#include "documents/document_rows.h"

#include <functional>
#include <optional>
#include <vector>

// The states of a note: pending (stored by the screen), sent (at the branch) or received (at
// the central shop), invoiced (the digit zero).
inline const QString kEstadoPendiente = QStringLiteral("P");
inline const QString kEstadoEnviado = QStringLiteral("E");
inline const QString kEstadoFacturado = QStringLiteral("0");
// "PENDIENTE", "ENVIADO", "FACTURADO"; empty for any other code.
QString TextoEstadoAlbaran(const QString& estado);

// The series of every delivery note.
inline const QString kSerieAlbaran = QStringLiteral("AV");

// The key of one note.
struct ClaveAlbaran {
    int tienda = 0;
    QString serie = kSerieAlbaran;
    int ejercicio = 0;
    qint64 numero = 0;
    bool operator==(const ClaveAlbaran&) const = default;
};

// One header row; the defaults are what the screen writes where it has no field.
struct CabeceraAlbaran : CabeceraDocumento {
    CabeceraAlbaran() {
        serie = kSerieAlbaran;
        estado = kEstadoPendiente;
    }
    ClaveAlbaran Clave() const { return {tienda, serie, ejercicio, numero}; }
};

struct LineaAlbaran : LineaDocumento {
    LineaAlbaran() { serie = kSerieAlbaran; }
};

// ---- Writers (inside the caller's transaction when they belong to one save)

// One insert each, every value bound. `mayusculas` false stores the customer's texts, the
// reference and the description as they are (a note received from a branch).
void InsertarCabeceraAlbaran(const CabeceraAlbaran& c, bool mayusculas = true);
void InsertarLineaAlbaran(const LineaAlbaran& l, bool mayusculas = true);

// A whole note: the lines in order, then the header, every row under the header's shop,
// series, year and number (the lines' own key columns and order number are set from it).
// `fila` (may be empty) is told the row being written, 1 to n for the lines and n + 1 for the
// header, as the save's error log shows it.
void EscribirAlbaran(const CabeceraAlbaran& cabecera, const std::vector<LineaAlbaran>& lineas,
                     const std::function<void(int)>& fila = {});

// Removes the note: its header and its lines, by the one key. Returns the headers removed.
int BorrarAlbaran(const ClaveAlbaran& clave);

// Writes the state of one note (sent "E", invoiced "0"); nothing else of the note changes.
// With `desde`, only while its stored state is that one (a send marks only the notes still
// pending). Returns the headers changed (0 when the note is gone or in another state).
int CambiarEstadoAlbaran(const ClaveAlbaran& clave, const QString& estado,
                         const QString& desde = QString());

// ---- Reads

// How the two tables name their columns.
const TablasDocumento& TablasAlbaran();

// The header of one note, or none.
std::optional<CabeceraAlbaran> LeerCabeceraAlbaran(const ClaveAlbaran& clave);
// Its lines, in the order they were written.
std::vector<LineaAlbaran> LeerLineasAlbaran(const ClaveAlbaran& clave);

// The customer's notes, for the year and number lists of the screen. A NIF of "*" stands for
// every customer: the notes of every other NIF.
// The years with notes, ascending, each once.
std::vector<int> EjerciciosAlbaranCliente(const QString& nif);
// The notes of one year, by number, then by shop (two shops may share a number).
std::vector<ClaveAlbaran> AlbaranesCliente(const QString& nif, int ejercicio);

// For the control screen: the years with notes, ascending, each once; and the headers of one
// shop and year in one state, by number, handed one by one as they are read and none kept (a
// year holds thousands, and the screen keeps only what its list shows). The state "*" lists
// every note with a state. `fila` runs while the query holds the file's read lock: it must not
// turn the event loop.
std::vector<int> EjerciciosAlbaranes();
void RecorrerListaAlbaranes(int tienda, int ejercicio, const QString& estado,
                            const std::function<void(const CabeceraAlbaran&)>& fila);

// For the exchange files, which carry what is stored, Null included: the values of a note's
// header, one per column in column order, when its stored state is `estado`, or none; and the
// values of each of its lines, in the order they were written.
std::optional<QVariantList> ValoresGuardadosCabecera(const ClaveAlbaran& clave,
                                                     const QString& estado);
std::vector<QVariantList> ValoresGuardadosLineas(const ClaveAlbaran& clave);
