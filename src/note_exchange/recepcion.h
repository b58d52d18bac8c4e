// Receiving at the central shop the package a branch shop sent: read and checked whole, then
// stored in one transaction.
//
// Memory holds a record at a time, never the notes: reading checks every record and keeps of
// each note only its key and record; storing reads the two text files again, record by record,
// from the copies written beside the package while it was read, and refuses them unless they
// are byte for byte what was checked.
//
// Every value is read as its line: texts whole, blanks kept; numbers as their leading number
// with blanks skipped (an empty line is 0); dates put into dd/mm/yyyy. A package is refused
// whole, naming the file and the record, when a file is cut short, a number or date is not
// one, a series is not "AV", a note comes twice, or a line belongs to no note of the package.
// A note already stored (same shop, series, year and number) is left as it is, with its lines:
// receiving a package twice stores nothing twice.
//
// What is stored: the sender's shop, series, year and number, date, operator, origin, customer
// and bank texts as they arrive (not upper-cased again), receipts, order, packages, weight,
// amounts, financial surcharge, rates and IBAN; state "E"; warehouse 01, posted "0", no
// operator name, remarks, delivery place, shipping, card or cash mark. Lines keep every
// value of the package. Each sending shop's note counter is raised to at least the numbers
// received, never lowered.
#pragma once

#include "common/files.h"
#include "delivery_notes/albaranes_table.h"
#include "note_exchange/pedido_files.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class QFile;

struct AlbaranRecibido {
    CabeceraAlbaran cabecera;
    std::vector<LineaAlbaran> lineas;
    int registro = 0; // its record in pedidoC.txt, from 1
};

// The notes of the two text files, checked, all in memory. Errors are PaqueteError.
std::vector<AlbaranRecibido> AlbaranesDelPaquete(const QByteArray& cabeceras,
                                                 const QByteArray& lineas);
// The two text files checked as a receive checks them, keeping nothing.
void ComprobarPaquete(const QByteArray& cabeceras, const QByteArray& lineas);

// A note's key in a package (the series is always "AV": a package with another is refused).
struct ClaveRecibida {
    int tienda = 0;
    int ejercicio = 0;
    qint64 numero = 0;
    bool operator==(const ClaveRecibida&) const = default;
};
size_t qHash(const ClaveRecibida& k, size_t seed = 0) noexcept;

// What reading a package keeps of its notes: their keys and records, never their values.
struct IndiceRecibido {
    // Each note's record in pedidoC.txt, from 1.
    QHash<ClaveRecibida, int> registros;
    // Each sending shop once, in package order, by its first note.
    struct Remitente {
        ClaveRecibida clave;
        int registro = 0;
    };
    std::vector<Remitente> remitentes;
};

// A text file of a package as it was checked: its copy beside the package, held open for
// reading (a name changed or removed meanwhile changes nothing), its code page and a digest of
// its bytes.
struct TextoRecibido {
    std::unique_ptr<QFile> fichero;
    bool utf8 = false;
    QByteArray huella;
    TextoRecibido();
    TextoRecibido(TextoRecibido&&) noexcept;
    TextoRecibido& operator=(TextoRecibido&&) noexcept;
    ~TextoRecibido();
};

// The two zips and the two text files of a package, unpacked beside it under names of their
// own while it is read, and kept under their names only when the package is taken.
struct FicherosRecibidos {
    std::unique_ptr<NewFile> zipCabeceras, zipLineas, cabeceras, lineas;
};

struct PaqueteRecibido {
    // The receive folder held while the package's files are there under names of their own
    // (let go last, after them).
    std::unique_ptr<FolderHold> carpeta;
    FicherosRecibidos contenido;
    IndiceRecibido albaranes;
    TextoRecibido cabeceras, lineas;
};

// The package of the receive folder (pedido.jpg, letter case ignored) read and checked whole.
// It is read as a stream: each text file twice, piece by piece (once to tell its code page,
// once record by record), so memory holds a record and the notes' keys, never a whole file nor
// a note's values, and a bad record stops the reading where it stands. No package there is the
// PaqueteError kSinPaquete; a link where one of its files goes is refused (kEsEnlace). First
// it clears the copies that a receive stopped half way (a power cut, kill -9) left in the
// folder under their hidden names, unless another receive is reading there now.
PaqueteRecibido LeerPaqueteRecibido(const QString& carpeta,
                                    const ArchiveLimits& limites = LimitesPaquete());

// The two zips and the two text files of a package, left beside it in `carpeta`, the folder it
// was read from, where they wait under names of their own (each replaces the file of its name;
// a link there is refused, never written through).
void DejarFicherosRecibidos(const FicherosRecibidos& contenido, const QString& carpeta);

// The notes of a package come from branch shops this shop knows: a note of a shop that is not
// in `tienda`, or of the central shop itself (which never sends), refuses the whole package
// (PaqueteError kRemitenteDesconocido, naming the record).
void ComprobarRemitentes(const IndiceRecibido& albaranes);

// The notes of a package read again, record by record, from the copies of its text files: each
// header with its record, then each line with the record of its note. A file that is not
// byte for byte what was checked is refused (PaqueteError kPaqueteDistinto), at the latest
// when its end is read: what was done with its records until then must be undone.
void RecorrerPaquete(const PaqueteRecibido& paquete,
                     const std::function<void(const CabeceraAlbaran&, int)>& cabecera,
                     const std::function<void(const LineaAlbaran&, int)>& linea);

struct ResultadoRecepcion {
    int recibidos = 0; // notes stored
    int lineas = 0;    // their lines
    int omitidos = 0;  // notes already stored, left as they were
    // The shops of the notes stored, each once, in package order: they are listed there.
    std::vector<int> tiendas;
};

// Stores the notes not stored yet and raises the counters, inside the caller's transaction,
// reading the package again (RecorrerPaquete): the headers first, then the lines of the notes
// stored. `registro` is told the record being stored (a line's: its note's), as the save's
// error log shows it. A file changed since it was read fails (kPaqueteDistinto), and the
// caller's rollback leaves nothing of the package stored.
ResultadoRecepcion GuardarAlbaranesRecibidos(const PaqueteRecibido& paquete,
                                             const std::function<void(int)>& registro = {});

// "Se han recibido 2 albaranes con 6 líneas." ("No se ha recibido ningún albarán nuevo." when
// none) and, when some were stored already, how many. Given the names of the shops of the
// notes stored (`tiendas`, as in `r.tiendas`), it ends telling where to find them: the list
// shows the central shop's own notes after a receive, not the ones just received.
QString TextoRecepcion(const ResultadoRecepcion& r, const QStringList& tiendas = {});
