/*
 * Writes and reads the files of a package. On the way out, ValorEnFichero formats each value,
 * TextoPedido joins a file's values line by line in Windows-1252, and PaqueteNuevo zips each text,
 * zips both zips into the package and writes all five files under names of their own until
 * confirmed. On the way in, LeerPaquete unpacks the four entries in memory within LimitesPaquete,
 * and LeerRegistros pushes a text file through a LectorPedido, which splits bytes into lines,
 * checks each one and hands on whole records. A LectorPedido keeps its partial line and counters
 * across Datos calls, so Fin must come after the last Datos.
 */
#include "note_exchange/pedido_files.h"

#include "common/codepages.h"
#include "common/database.h"
#include "common/error_numbers.h"
#include "common/files.h"
#include "common/values.h"
#include "documents/document_rows.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace {

QString Carpeta(const QString& nombre) {
    const QString ruta = ProgramFile(nombre);
    // A folder already there is used as it is; otherwise it is created with any missing parents,
    // and failing that is kErrRutaNoEncontrada.
    if (!QFileInfo(ruta).isDir() && !QDir(ProgramFolder()).mkpath(nombre))
        throw AppError(
            kErrRutaNoEncontrada,
            QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(ruta)));
    return ruta;
}

QString Hex(unsigned n, int digitos) {
    // Upper-case and zero-padded to the width: Hex(0x8D, 2) is "8D", Hex(9, 4) is "0009".
    return QString::number(n, 16).toUpper().rightJustified(digitos, u'0');
}

// A text's line breaks, each a blank: a break inside a value would shift every later value of
// the file by one line. Any other control character (a tab, say) is a blank too: a reader
// refuses a package that holds one.
QString SinSaltos(QString texto) {
    // CR LF goes first so that a Windows break becomes one blank, not two; the loop then blanks
    // lone CRs, LFs and the other controls. "a\r\nb" becomes "a b".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : texto)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = u' ';
    return texto;
}

QByteArray Entrada(const ZipArchive& archivo, const QString& nombre) {
    return archivo.Read(EntradaPaquete(archivo, nombre));
}

} // namespace

int EntradaPaquete(const ZipArchive& archivo, const QString& nombre) {
    const int i = archivo.FindFile(nombre);
    if (i < 0)
        throw PaqueteError(
            kPaqueteIncompleto,
            QStringLiteral("%1 no contiene %2")
                .arg(QDir::toNativeSeparators(QFileInfo(archivo.Source()).fileName()), nombre));
    return i;
}

QString CarpetaEnviar() {
    return Carpeta(QStringLiteral("enviar"));
}

QString CarpetaRecibir() {
    return Carpeta(QStringLiteral("recibir"));
}

QString NumeroEnFichero(double valor) {
    const QString n = NumStr(valor);
    // The slot before the digits always holds one character, a blank or the minus sign, and a
    // blank always follows.
    return n.startsWith(u'-') ? n + u' ' : u' ' + n + u' ';
}

QString ValorEnFichero(const QVariant& valor, FormaValor forma) {
    if (valor.isNull())
        return {};
    switch (forma) {
    case FormaValor::Numero:
        return NumeroEnFichero(FieldNum(valor));
    case FormaValor::Fecha:
        // A date text ParseFecha cannot read falls through and is written as text, its line breaks
        // blanked.
        if (const std::optional<QDate> fecha = ParseFecha(FieldText(valor)))
            return FormatFecha(*fecha);
        break;
    case FormaValor::Texto:
        break;
    }
    return SinSaltos(FieldText(valor));
}

QByteArray TextoPedido(const std::vector<QVariantList>& registros,
                       std::span<const FormaValor> formas) {
    QString texto;
    for (const QVariantList& registro : registros)
        for (size_t k = 0; k < formas.size(); ++k) {
            // QList::value gives a null QVariant past the record's end, so a short record still
            // writes one (empty) line per column and later records keep their place.
            texto += ValorEnFichero(registro.value(qsizetype(k)), formas[k]);
            texto += QStringLiteral("\r\n");
        }
    return EncodeCodePage(CodePage::Cp1252, texto);
}

// A number in plain form never takes more (the smallest doubles take some 330 characters).
constexpr int kLargoNumero = 400;

LectorPedido::LectorPedido(const QString& fichero, std::span<const int> largos,
                           std::span<const char* const> campos, bool utf8, Destino destino)
    : fichero_(fichero), largos_(largos), campos_(campos), utf8_(utf8),
      destino_(std::move(destino)) {}

qint64 LectorPedido::Maximo() const {
    // The count of values already in the record is the column of the line being read. A text
    // column of 30 allows 121 bytes; a number or date column (0) allows 400.
    const int largo = largos_[size_t(valores_.size())];
    // Up to four bytes a character (in UTF-8) and the CR: past that the value is too long
    // whatever it holds. Within it the characters are counted once decoded.
    return largo == 0 ? kLargoNumero : 4 * qint64(largo) + 1;
}

void LectorPedido::Falla(int numero, const QString& que) const {
    const qint64 n = qint64(largos_.size());
    const qint64 registro = lineas_ / n + 1;
    const qint64 desde = (registro - 1) * n + 1;
    throw PaqueteError(numero,
                       QStringLiteral("%1, registro %2 (líneas %3 a %4): la línea %5 (%6) %7")
                           .arg(fichero_)
                           .arg(registro)
                           .arg(desde)
                           .arg(desde + n - 1)
                           .arg(lineas_ + 1)
                           .arg(QString::fromLatin1(campos_[size_t(lineas_ % n)]), que));
}

void LectorPedido::Datos(const char* datos, qint64 n) {
    const char* fin = datos + n;
    while (datos < fin) {
        // Datos may receive the file in pieces: a line cut between calls builds up in linea_. The
        // length is checked before appending, so a line with no end is refused once it passes
        // Maximo, not after it has all been held.
        const char* salto = static_cast<const char*>(std::memchr(datos, '\n', size_t(fin - datos)));
        const char* hasta = salto ? salto : fin;
        if (linea_.size() + (hasta - datos) > Maximo()) {
            const int largo = largos_[size_t(valores_.size())];
            Falla(kValorLargo, largo == 0
                                   ? QStringLiteral("es más larga que cualquier número")
                                   : QStringLiteral("es más larga de lo que cabe en su columna (%1 "
                                                    "caracteres)")
                                         .arg(largo));
        }
        linea_.append(datos, hasta - datos);
        datos = hasta;
        if (salto) {
            ++datos;
            // Linea runs once per LF; the LF itself never enters linea_.
            Linea();
        }
    }
}

void LectorPedido::Linea() {
    // Only a CR at the very end is a line end; a CR inside the line stays and is refused below as
    // a control character.
    if (linea_.endsWith('\r'))
        linea_.chop(1);
    // The mark is taken off only at the start of the file and only in UTF-8 mode.
    if (utf8_ && lineas_ == 0 && linea_.startsWith("\xEF\xBB\xBF")) // a UTF-8 mark
        linea_.remove(0, 3);
    QString valor;
    if (utf8_) {
        valor = QString::fromUtf8(linea_);
    } else {
        // These five bytes are checked on the raw bytes, before DecodeCodePage sees them; Falla
        // never returns, so no case falls into default.
        for (const char c : linea_)
            switch (static_cast<unsigned char>(c)) {
            case 0x81:
            case 0x8D:
            case 0x8F:
            case 0x90:
            case 0x9D:
                Falla(kCaracterIncorrecto,
                      QStringLiteral("tiene el byte 0x%1, que no es ningún carácter en "
                                     "Windows-1252")
                          .arg(Hex(static_cast<unsigned char>(c), 2)));
            default:
                break;
            }
        valor = DecodeCodePage(CodePage::Cp1252, linea_);
    }
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        // Checked after decoding, so both code pages share it: a tab or NUL read as UTF-8 is
        // refused here too.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            Falla(kCaracterIncorrecto,
                  QStringLiteral("tiene un carácter de control (U+%1)").arg(Hex(u, 4)));
    }
    const int largo = largos_[size_t(valores_.size())];
    // QString::size counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts as two.
    if (largo > 0 && valor.size() > largo)
        Falla(kValorLargo, QStringLiteral("tiene %1 caracteres y en su columna caben %2")
                               .arg(valor.size())
                               .arg(largo));
    linea_.resize(0); // its room kept for the next line
    valores_ << valor;
    ++lineas_;
    if (valores_.size() == qsizetype(largos_.size())) {
        // Records are numbered from 1: the first complete record is handed on as 1.
        destino_(valores_, ++registros_);
        valores_.clear();
    }
}

void LectorPedido::Fin() {
    // A file whose last line has no LF still gives its last value.
    if (!linea_.isEmpty()) // a last value without its line end
        Linea();
    if (valores_.isEmpty())
        return;
    const qsizetype n = qsizetype(largos_.size());
    throw PaqueteError(
        kRegistroCorto,
        QStringLiteral("%1, registro %2 (desde la línea %3): tiene %4 y debe tener "
                       "%5; el fichero está cortado o mal hecho")
            .arg(fichero_)
            .arg(registros_ + 1)
            .arg(qint64(registros_) * n + 1)
            .arg(Cantidad(valores_.size(), QStringLiteral("línea"), QStringLiteral("líneas")))
            .arg(n));
}

LectorPedido LectorDe(const QString& fichero, bool utf8, LectorPedido::Destino destino) {
    // Names are compared ignoring letter case; any name other than pedidoC.txt gets the line
    // reader.
    if (fichero.compare(kTxtCabeceras, Qt::CaseInsensitive) == 0)
        return LectorPedido(fichero, kLargosCabecera, kCamposCabecera, utf8, std::move(destino));
    return LectorPedido(fichero, kLargosLinea, kCamposLinea, utf8, std::move(destino));
}

void LeerRegistros(const QByteArray& bytes, const QString& fichero,
                   const LectorPedido::Destino& destino) {
    Utf8Detector utf8;
    // The detector sees the whole file before any line is decoded, so one file is read in a single
    // code page.
    utf8.Feed(bytes);
    LectorPedido lector = LectorDe(fichero, utf8.IsUtf8(), destino);
    lector.Datos(bytes.constData(), bytes.size());
    lector.Fin();
}

ArchiveLimits LimitesPaquete() {
    // 100 entries and 64 << 20 = 67,108,864 bytes.
    return {100, qint64(64) << 20};
}

PaqueteNuevo::PaqueteNuevo(const QString& carpeta, const QByteArray& cabeceras,
                           const QByteArray& lineas, const QString& paquete) {
    const QDir dir(carpeta);
    // Every place is looked at before anything is written.
    for (const QString& nombre : {kTxtCabeceras, kZipCabeceras, kTxtLineas, kZipLineas})
        RefuseLink(dir.filePath(nombre));
    RefuseLink(paquete);
    // All three archives are packed in memory first: a packing failure leaves the folder
    // untouched.
    const QByteArray zipCabeceras = PackBytes({{kTxtCabeceras, cabeceras}}, kZipCabeceras);
    const QByteArray zipLineas = PackBytes({{kTxtLineas, lineas}}, kZipLineas);
    const QByteArray empaquetado =
        PackBytes({{kZipCabeceras, zipCabeceras}, {kZipLineas, zipLineas}}, kPaquete);
    const std::pair<QString, const QByteArray*> ficheros[] = {{kTxtCabeceras, &cabeceras},
                                                              {kZipCabeceras, &zipCabeceras},
                                                              {kTxtLineas, &lineas},
                                                              {kZipLineas, &zipLineas}};
    for (const auto& [nombre, bytes] : ficheros) {
        // If a write throws, the constructor is left and the NewFiles already in ficheros_ are
        // destroyed with it.
        ficheros_.push_back(std::make_unique<NewFile>(dir.filePath(nombre)));
        ficheros_.back()->Write(*bytes);
    }
    paquete_ = std::make_unique<NewFile>(paquete);
    paquete_->Write(empaquetado);
}

QString PaqueteNuevo::Escrito() const {
    return paquete_->TemporaryPath();
}

void PaqueteNuevo::ConfirmarFicheros() {
    for (const auto& f : ficheros_)
        f->Commit();
}

void PaqueteNuevo::ConfirmarPaquete() {
    paquete_->Commit();
}

void EscribirPaquete(const QString& carpeta, const QByteArray& cabeceras, const QByteArray& lineas,
                     const QString& paquete) {
    PaqueteNuevo nuevo(carpeta, cabeceras, lineas, paquete);
    // The loose files take their names before the package, so the package is the last to appear.
    nuevo.ConfirmarFicheros();
    nuevo.ConfirmarPaquete();
}

ContenidoPaquete LeerPaquete(const QString& paquete, const ArchiveLimits& limites,
                             const QString& nombre) {
    ContenidoPaquete c;
    const ZipArchive archivo = ZipArchive::Open(paquete, limites, nombre);
    c.zipCabeceras = Entrada(archivo, kZipCabeceras);
    c.zipLineas = Entrada(archivo, kZipLineas);
    // The inner zips are opened from bytes under the same limits, so each level of nesting is
    // capped on its own.
    c.cabeceras =
        Entrada(ZipArchive::FromBytes(c.zipCabeceras, kZipCabeceras, limites), kTxtCabeceras);
    c.lineas = Entrada(ZipArchive::FromBytes(c.zipLineas, kZipLineas, limites), kTxtLineas);
    return c;
}
