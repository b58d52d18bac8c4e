// libFuzzer target for the reader of the exchange package's text files (scripts/fuzz-pedido
// builds and runs it; it is not part of the test binaries). The first byte picks the file
// (headers or lines) and the size of the pieces the rest is fed in; any bytes are either read
// into records or refused with a PaqueteError, and reading them whole or in pieces gives the
// same records or the same refusal.
#include "common/codepages.h"
#include "fuzz_seeds.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray cabecera =
        " 3 \r\nAV\r\n 2026 \r\n 12 \r\n15/03/2026\r\n 0 \r\n\r\n 1 \r\n\r\n\r\nP\r\nB84125731\r\n"
        "REFORMAS L'HOSPITALET\r\nCALLE DE LA PE\xD1"
        "A, 4\r\nALCAL\xC1\r\n08901\r\nBARCELONA\r\nESPA\xD1"
        "A\r\n30\r\n 1 \r\n0182\r\n1008\r\n74\r\n0200127745\r\n 12 \r\n\r\n\r\n\r\n\r\n\r\n\r\n"
        " 0 \r\n 0 \r\n 121.82 \r\n 12.5 \r\n 0 \r\n\r\n 21 \r\n 5.2 \r\n 0 \r\n0\r\nES77\r\n";
    const QByteArray linea =
        " 3 \r\nAV\r\n 2026 \r\n 12 \r\nT\r\nMART500\r\nMARTILLO 500 G\r\n 3 \r\n"
        " 10.702 \r\nO\r\nK\r\n 32.106 \r\n 10 \r\n 0 \r\n 28.895 \r\n1\r\n"
        " 0 \r\n 0 \r\n00\r\n00\r\n00\r\n00\r\n 12 \r\n 1 \r\n1\r\n";
    const QByteArray seeds[] = {"\x01" + cabecera, "\x10" + cabecera + cabecera, "\x81" + linea,
                                "\x07" + QString::fromLatin1(cabecera).toUtf8()};
    for (size_t i = 0; i < std::size(seeds); ++i) {
        QFile file(QStringLiteral("%1/seed%2").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i]);
    }
}

// The records read, or the refusal, as one text.
QString Read(const QString& fichero, const QByteArray& bytes, qsizetype piece) {
    QString out;
    try {
        Utf8Detector utf8;
        for (qsizetype i = 0; i < bytes.size(); i += piece)
            utf8.Feed(QByteArrayView(bytes).sliced(i, std::min(piece, bytes.size() - i)));
        LectorPedido lector =
            LectorDe(fichero, utf8.IsUtf8(), [&](const QStringList& valores, int n) {
                out += QString::number(n) + u':' + valores.join(u'|') + u'\n';
            });
        for (qsizetype i = 0; i < bytes.size(); i += piece)
            lector.Datos(bytes.constData() + i, std::min(piece, bytes.size() - i));
        lector.Fin();
    } catch (const PaqueteError& e) {
        if (e.Number() == 0 || e.Description().isEmpty())
            std::abort();
        out += QStringLiteral("refused: ") + e.Description();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QString fichero = (data[0] & 0x80) ? kTxtLineas : kTxtCabeceras;
    const qsizetype piece = (data[0] & 0x7F) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (Read(fichero, bytes, qMax<qsizetype>(bytes.size(), 1)) != Read(fichero, bytes, piece))
        std::abort();
    // The whole reading of a package's notes: refused or read, never anything else.
    try {
        if (fichero == kTxtCabeceras)
            AlbaranesDelPaquete(bytes, QByteArray());
        else
            AlbaranesDelPaquete(QByteArray(), bytes);
    } catch (const PaqueteError& e) {
        if (e.Description().isEmpty())
            std::abort();
    }
    return 0;
}
