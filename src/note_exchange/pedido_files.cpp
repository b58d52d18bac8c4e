#include "note_exchange/pedido_files.h"

#include "common/codepages.h"
#include "common/database.h"
#include "common/files.h"
#include "common/values.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using F = FormaValor;

QString Carpeta(const QString& nombre) {
    const QString ruta = ProgramFile(nombre);
    if (!QFileInfo(ruta).isDir() && !QDir(ProgramFolder()).mkpath(nombre))
        throw AppError(
            76,
            QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(ruta)));
    return ruta;
}

// A text's line breaks, each a blank: a break inside a value would shift every later value of
// the file by one line.
QString SinSaltos(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

void Escribir(const QString& ruta, const QByteArray& bytes) {
    QSaveFile file(ruta);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(kZipCannotWrite, QStringLiteral("No se puede escribir el fichero %1")
                                            .arg(QDir::toNativeSeparators(ruta)));
}

QByteArray Entrada(const ZipArchive& archivo, const QString& nombre) {
    const int i = archivo.FindFile(nombre);
    if (i < 0)
        throw PaqueteError(
            kPaqueteIncompleto,
            QStringLiteral("%1 no contiene %2")
                .arg(QDir::toNativeSeparators(QFileInfo(archivo.Source()).fileName()), nombre));
    return archivo.Read(i);
}

} // namespace

QString CarpetaEnviar() {
    return Carpeta(QStringLiteral("enviar"));
}

QString CarpetaRecibir() {
    return Carpeta(QStringLiteral("recibir"));
}

// The kinds of the header's columns: the codes, year, number, counts and order are whole
// numbers, weight and rates decimals, the three amounts quoted numbers; all numbers alike.
const std::array<FormaValor, 42> kFormasCabecera = {
    F::Numero, F::Texto, F::Numero, F::Numero, F::Fecha,  F::Numero, F::Texto,
    F::Numero, F::Texto, F::Texto,  F::Texto,  F::Texto,  F::Texto,  F::Texto,
    F::Texto,  F::Texto, F::Texto,  F::Texto,  F::Texto,  F::Numero, F::Texto,
    F::Texto,  F::Texto, F::Texto,  F::Numero, F::Texto,  F::Texto,  F::Texto,
    F::Texto,  F::Texto, F::Texto,  F::Numero, F::Numero, F::Numero, F::Numero,
    F::Numero, F::Texto, F::Numero, F::Numero, F::Numero, F::Texto,  F::Texto};

const std::array<FormaValor, 25> kFormasLinea = {
    F::Numero, F::Texto, F::Numero, F::Numero, F::Texto,  F::Texto,  F::Texto, F::Numero, F::Numero,
    F::Texto,  F::Texto, F::Numero, F::Numero, F::Numero, F::Numero, F::Texto, F::Numero, F::Numero,
    F::Texto,  F::Texto, F::Texto,  F::Texto,  F::Numero, F::Numero, F::Texto};

QString NumeroEnFichero(double valor) {
    const QString n = NumStr(valor);
    return n.startsWith(u'-') ? n + u' ' : u' ' + n + u' ';
}

QString ValorEnFichero(const QVariant& valor, FormaValor forma) {
    if (valor.isNull())
        return {};
    switch (forma) {
    case FormaValor::Numero:
        return NumeroEnFichero(FieldNum(valor));
    case FormaValor::Fecha:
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
            texto += ValorEnFichero(registro.value(qsizetype(k)), formas[k]);
            texto += QStringLiteral("\r\n");
        }
    return EncodeCodePage(CodePage::Cp1252, texto);
}

std::vector<QStringList> RegistrosPedido(const QByteArray& bytes, int lineasPorRegistro,
                                         const QString& fichero) {
    const QString texto = DecodeCodePage(CodePage::Cp1252, bytes);
    QStringList lineas;
    qsizetype inicio = 0;
    const auto linea = [&](qsizetype fin) {
        QString l = texto.mid(inicio, fin - inicio);
        if (l.endsWith(u'\r'))
            l.chop(1);
        lineas << l;
    };
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == u'\n') {
            linea(i);
            inicio = i + 1;
        }
    if (inicio < texto.size()) // a last value without its line end
        linea(texto.size());

    const qsizetype n = lineasPorRegistro;
    if (lineas.size() % n != 0) {
        const qsizetype registro = lineas.size() / n + 1;
        throw PaqueteError(
            kRegistroCorto,
            QStringLiteral("%1, registro %2 (desde la línea %3): tiene %4 y debe "
                           "tener %5; el fichero está cortado o mal hecho")
                .arg(fichero)
                .arg(registro)
                .arg((registro - 1) * n + 1)
                .arg(Cantidad(lineas.size() % n, QStringLiteral("línea"), QStringLiteral("líneas")))
                .arg(n));
    }
    std::vector<QStringList> registros;
    registros.reserve(size_t(lineas.size() / n));
    for (qsizetype i = 0; i < lineas.size(); i += n)
        registros.push_back(lineas.mid(i, n));
    return registros;
}

ArchiveLimits LimitesPaquete() {
    return {100, qint64(64) << 20};
}

void EscribirPaquete(const QString& carpeta, const QByteArray& cabeceras, const QByteArray& lineas,
                     const QString& paquete) {
    const QDir dir(carpeta);
    Escribir(dir.filePath(kTxtCabeceras), cabeceras);
    PackFiles(dir.filePath(kZipCabeceras), {dir.filePath(kTxtCabeceras)});
    Escribir(dir.filePath(kTxtLineas), lineas);
    PackFiles(dir.filePath(kZipLineas), {dir.filePath(kTxtLineas)});
    PackFiles(paquete, {dir.filePath(kZipCabeceras), dir.filePath(kZipLineas)});
}

ContenidoPaquete LeerPaquete(const QString& paquete, const ArchiveLimits& limites) {
    ContenidoPaquete c;
    const ZipArchive archivo = ZipArchive::Open(paquete, limites);
    c.zipCabeceras = Entrada(archivo, kZipCabeceras);
    c.zipLineas = Entrada(archivo, kZipLineas);
    c.cabeceras =
        Entrada(ZipArchive::FromBytes(c.zipCabeceras, kZipCabeceras, limites), kTxtCabeceras);
    c.lineas = Entrada(ZipArchive::FromBytes(c.zipLineas, kZipLineas, limites), kTxtLineas);
    return c;
}
