// The package in which a branch shop sends its delivery notes to the central shop.
//
// Two text files, one value per line: pedidoC.txt holds one line per column of the header for
// each note (in table order), pedidoD.txt one line per column of the line for each note line. Lines
// end in CR LF; characters are single bytes of Windows-1252 (one that the code page lacks is
// written "?"). A file read that is valid UTF-8 and holds multi-byte sequences was written by other
// software in UTF-8 and is read so; any other is read as Windows-1252. There is no title,
// separator, quoting, record mark or count: a reader splits the files by counting lines. Each value
// takes the form of its column's kind: a text as stored (a line break in it written as a blank, so
// that no record shifts), a number as blank or minus sign, the plain number, blank (" 21 ", "-3 ",
// " 12.5 "), a date dd/mm/yyyy; a column without value (Null) is an empty line. Each text file is
// packed into a zip of its own (pedidoC.zip, pedidoD.zip), and both into the package pedido.jpg, a
// standard zip despite its name.
//
// The send folder enviar/ and the receive folder recibir/ of the program folder hold them.
// Packing and unpacking run here, in the program; reading a package takes only the four names
// it expects (letter case ignored, wherever the archive keeps them) and is capped in size.
#pragma once

#include "common/app_error.h"
#include "common/archive.h"
#include "common/files.h"
#include "documents/document_rows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

inline const QString kTxtCabeceras = QStringLiteral("pedidoC.txt");
inline const QString kTxtLineas = QStringLiteral("pedidoD.txt");
inline const QString kZipCabeceras = QStringLiteral("pedidoC.zip");
inline const QString kZipLineas = QStringLiteral("pedidoD.zip");
inline const QString kPaquete = QStringLiteral("pedido.jpg");

// A package that cannot be sent or received: what is wrong, naming the file and the record.
class PaqueteError : public AppError {
public:
    using AppError::AppError;
};
enum PaqueteErrorNumber : int {
    kSinPaquete = 31101,           // no pedido.jpg in the receive folder
    kPaqueteIncompleto = 31102,    // an archive or a text file missing from the package
    kRegistroCorto = 31103,        // a file whose lines are not a whole number of records
    kValorIncorrecto = 31104,      // a value that is not what its column holds
    kPaqueteDistinto = 31105,      // a package that does not read back the same: written, or
                                   // received and changed before it was stored
    kRemitenteDesconocido = 31106, // a note of a shop the central shop does not know
    kValorLargo = 31107,           // a value longer than its column holds
    kCaracterIncorrecto = 31108,   // a byte the code page lacks, or a control character
};

// The send and receive folders of the program folder, created when missing.
QString CarpetaEnviar();
QString CarpetaRecibir();

// The kind of a column, which gives its value's form in the files: a text, a number (codes,
// whole numbers, decimals, amounts and the price alike) or a date.
enum class FormaValor { Texto, Numero, Fecha };
constexpr FormaValor FormaDe(TipoColumna tipo) {
    switch (tipo) {
    case TipoColumna::Texto:
    case TipoColumna::Mayusculas:
        return FormaValor::Texto;
    case TipoColumna::Fecha:
        return FormaValor::Fecha;
    default:
        return FormaValor::Numero;
    }
}

// Each record has a line per column of its table, in table order (documents/document_rows.h):
// the form of each line, and the most characters it holds (the width of a text column, 255
// where none is given; 0 for numbers and dates).
template <size_t N>
constexpr std::array<FormaValor, N> FormasDe(const ColumnaDocumento (&columnas)[N]) {
    std::array<FormaValor, N> formas{};
    for (size_t k = 0; k < N; ++k)
        formas[k] = FormaDe(columnas[k].tipo);
    return formas;
}
template <size_t N> constexpr std::array<int, N> LargosDe(const ColumnaDocumento (&columnas)[N]) {
    std::array<int, N> largos{};
    for (size_t k = 0; k < N; ++k)
        largos[k] = columnas[k].largo;
    return largos;
}
inline constexpr std::array<FormaValor, kNumColumnasCabecera> kFormasCabecera =
    FormasDe(kColumnasCabecera);
inline constexpr std::array<FormaValor, kNumColumnasLinea> kFormasLinea = FormasDe(kColumnasLinea);
inline constexpr std::array<int, kNumColumnasCabecera> kLargosCabecera =
    LargosDe(kColumnasCabecera);
inline constexpr std::array<int, kNumColumnasLinea> kLargosLinea = LargosDe(kColumnasLinea);

// " 21 ", "-3 ", " 12.5 ", " 0 ": the number form of the files.
QString NumeroEnFichero(double valor);
// One stored value as its line of a file (without the line end).
QString ValorEnFichero(const QVariant& valor, FormaValor forma);
// A whole file: every record's values, one per line, in Windows-1252 with CR LF.
QByteArray TextoPedido(const std::vector<QVariantList>& registros,
                       std::span<const FormaValor> formas);

// The entry of an archive whose last part is that name; missing, the package is incomplete
// (kPaqueteIncompleto, naming the archive and the entry).
int EntradaPaquete(const ZipArchive& archivo, const QString& nombre);

// Reads a text file of a package record by record as its bytes come in, holding no more than
// one record: each value its whole line (blanks kept, the line end taken off), handed on when
// its record is complete. It refuses, at the first fault and naming file, line, record and
// field: a value longer than its column holds (a number or date line longer than any number
// is written), a byte Windows-1252 lacks (0x81, 0x8D, 0x8F, 0x90, 0x9D) or a control
// character inside a value (NUL, tab, a lone CR ...), and at the end a record cut short.
class LectorPedido {
public:
    using Destino = std::function<void(const QStringList& valores, int registro)>;
    // `largos` and `campos` have one entry per line of a record. `utf8`: the file is read as
    // UTF-8 (see Utf8Detector), else as Windows-1252.
    LectorPedido(const QString& fichero, std::span<const int> largos,
                 std::span<const char* const> campos, bool utf8, Destino destino);
    void Datos(const char* datos, qint64 n);
    // The end of the file: a last value without its line end is taken; a record cut short is
    // refused (kRegistroCorto).
    void Fin();

private:
    void Linea();
    [[noreturn]] void Falla(int numero, const QString& que) const;
    qint64 Maximo() const;

    QString fichero_;
    std::span<const int> largos_;
    std::span<const char* const> campos_;
    bool utf8_;
    Destino destino_;
    QByteArray linea_;
    QStringList valores_;
    qint64 lineas_ = 0; // lines complete so far
    int registros_ = 0;
};

// The reader of pedidoC.txt (a record of one line per header column) or of pedidoD.txt (one
// line per line column), by `fichero`.
LectorPedido LectorDe(const QString& fichero, bool utf8, LectorPedido::Destino destino);
// The whole of a file through its LectorPedido, its code page told from the bytes.
void LeerRegistros(const QByteArray& bytes, const QString& fichero,
                   const LectorPedido::Destino& destino);

// The four files of a package.
struct ContenidoPaquete {
    QByteArray zipCabeceras; // pedidoC.zip
    QByteArray zipLineas;    // pedidoD.zip
    QByteArray cabeceras;    // pedidoC.txt
    QByteArray lineas;       // pedidoD.txt
};

// What a package may hold: a handful of entries, and no more bytes out of one archive than a
// year of a shop's notes takes many times over.
ArchiveLimits LimitesPaquete();

// A package being written: the two text files and their zips in the folder, and the package
// at `paquete`, each whole under a name of its own until it is confirmed into its place. A
// link where one of them goes is refused (kEsEnlace) before anything is written. Dropped,
// every file not yet confirmed is removed and its place keeps what it held; a file already
// confirmed stays in its place (the caller takes the package back if it must).
class PaqueteNuevo {
public:
    PaqueteNuevo(const QString& carpeta, const QByteArray& cabeceras, const QByteArray& lineas,
                 const QString& paquete);
    // The package as written, to be read back before it takes its name.
    QString Escrito() const;
    // The text files and their zips into their places, one by one (each replaces the file of
    // its name): one that fails leaves those before it in place and the rest as they were.
    void ConfirmarFicheros();
    // The package into its place.
    void ConfirmarPaquete();

private:
    std::vector<std::unique_ptr<NewFile>> ficheros_;
    std::unique_ptr<NewFile> paquete_;
};

// Writes the two text files into the folder, packs each into its zip, and the two zips into
// the package at `paquete` (a new file that replaces any of that name): a PaqueteNuevo
// confirmed whole.
void EscribirPaquete(const QString& carpeta, const QByteArray& cabeceras, const QByteArray& lineas,
                     const QString& paquete);
// Reads a package in memory: the two zips it holds and the text file in each, only these
// four names. A missing one, or an archive the archive layer refuses (damaged, a name leaving
// its folder, too big), is an error. `nombre` names the package in the errors when `paquete`
// is not its name (a package read back under the name it is written under).
ContenidoPaquete LeerPaquete(const QString& paquete, const ArchiveLimits& limites,
                             const QString& nombre = {});
