// libFuzzer target for the zip reader (scripts/fuzz-archive builds and runs it; it is not part
// of the test binaries). Any bytes either open as an archive or are refused with an
// ArchiveError; every entry then either comes out or is refused the same way, and an unpack
// writes nothing but the names asked, inside its folder.
#include "common/archive.h"
#include "fuzz_seeds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Small limits, so that the fuzzer spends its time on the format and not on big outputs.
const ArchiveLimits kLimits{64, 1 << 20};

// Valid archives to start the fuzzer from.
void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    std::vector<ZipWriter> seeds(4);
    seeds[0].Add("pedidoC.txt", "1\r\nAV\r\n 2024 \r\n 5 \r\n01/02/2024\r\n");
    seeds[0].Add("pedidoD.txt", QByteArray(300, 'x'));
    seeds[1].entries.push_back({"ENVIAR/PEDIDOC.TXT", "cabeceras", false, true});
    seeds[1].Add("sub/", "");
    seeds[1].entries.push_back({"../x", "fuera", false, false});
    seeds[1].entries.push_back({"enlace", "/etc/passwd", true, false});
    seeds[2].Add("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>");
    seeds[2].Add("xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>");
    seeds[3].Add("ceros", QByteArray(100000, '\0'));
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(QStringLiteral("%1/seed%2.zip").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i].Bytes());
    }
}

QString LastPart(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

bool Sound(const ArchiveError& e) {
    return e.Number() != 0 && !e.Description().isEmpty();
}

std::unique_ptr<QTemporaryDir> g_root;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked(WriteSeeds);
    g_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zipfuzz-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ZipArchive archive;
    try {
        archive = ZipArchive::FromBytes(bytes, QStringLiteral("fuzz.zip"), kLimits);
    } catch (const ArchiveError& e) {
        if (!Sound(e))
            std::abort();
        return 0;
    }
    if (archive.Entries().size() > size_t(kLimits.maxEntries))
        std::abort();
    QStringList names;
    for (size_t i = 0; i < archive.Entries().size(); ++i) {
        try {
            const QByteArray out = archive.Read(int(i));
            if (out.size() > kLimits.maxBytes || out.size() != archive.Entries()[i].size)
                std::abort();
        } catch (const ArchiveError& e) {
            if (!Sound(e))
                std::abort();
        }
        const QString last = LastPart(archive.Entries()[i].name);
        if (!last.isEmpty() && last != QLatin1String(".") && last != QLatin1String("..") &&
            !last.contains(QLatin1Char(':')))
            names << last;
    }

    // Unpack into a folder of a folder, then check that nothing else appeared anywhere.
    const QString parent = g_root->path() + QStringLiteral("/p");
    const QString folder = parent + QStringLiteral("/recibir");
    QDir(parent).removeRecursively();
    QDir().mkpath(folder);
    try {
        const QStringList written = archive.Unpack(names, folder);
        for (const QString& path : written)
            if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
                std::abort();
        const QStringList present = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System);
        if (present.size() != written.size())
            std::abort();
    } catch (const ArchiveError& e) {
        if (!Sound(e))
            std::abort();
        if (!QDir(folder)
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                 .isEmpty())
            std::abort(); // a failed unpack leaves the folder as it was
    }
    if (QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System) != QStringList{QStringLiteral("recibir")})
        std::abort();
    return 0;
}
