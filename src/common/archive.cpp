/*
 * Reads ZIP archives from a file or from memory, and writes new ones, through libzip. Failures are
 * thrown as an ArchiveError with a kZip number and a message naming the archive; ZipWriter::Bytes
 * instead returns empty bytes. Opening reads the whole table of entries once into a Data held by a
 * shared pointer, which keeps the libzip handle, and for an archive from memory its bytes, as long
 * as the Data lives. Stream, Read and Unpack all extract through StreamEntry, which refuses links,
 * names leaving their folder and folders, and checks the bytes against the declared size and a
 * budget taken from the limits. PackFiles writes an archive from files on disk, while PackBytes
 * and ZipWriter::Bytes build one in memory through ArchiveBytes.
 */
#include "common/archive.h"

#include "common/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <ctime>
#include <functional>
#include <limits>
#include <zip.h>

// Not copyable, because two copies would each discard the same handle in their destructors.
struct ZipArchive::Data {
    zip_t* za = nullptr;
    QByteArray bytes; // the archive itself when it was opened from memory
    QString source;
    // maxEntries is checked once, by ReadEntries; maxBytes gives each Stream or Read call, and
    // each Unpack call as a whole, a fresh budget.
    ArchiveLimits limits;
    // Filled once at opening and never changed, so a position in it is the index libzip uses for
    // that entry.
    std::vector<ArchiveEntry> entries;

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() {
        // zip_discard closes without writing anything back. For an archive opened from memory it
        // also frees the source the archive took.
        if (za)
            zip_discard(za);
    }
};

namespace {

// The Unix file-type bits of a mode and the symbolic-link type, read from or written to the upper
// 16 bits of an entry's external attributes.
constexpr zip_uint32_t kUnixTypeMask = 0170000;
constexpr zip_uint32_t kUnixLink = 0120000;
// The bytes asked of zip_fread per call; times 16 (1 MiB) it is also the most that Read reserves
// ahead.
constexpr qint64 kChunk = 64 * 1024;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void Fail(int number, const QString& description) {
    throw ArchiveError(number, description);
}

[[noreturn]] void FailDamaged(const QString& source) {
    Fail(kZipDamaged,
         QStringLiteral("El archivo comprimido %1 está dañado, incompleto o no es un archivo ZIP")
             .arg(Shown(source)));
}

// The error a failed read of an entry stands for.
[[noreturn]] void FailReading(const QString& source, const QString& entry, int zipError) {
    // Any encryption problem is reported as a password; ZIP_ER_INCONS, which StreamEntry passes on
    // a size mismatch, falls to the default and reads as a damaged entry.
    switch (zipError) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        Fail(kZipEncrypted, QStringLiteral("La entrada %1 de %2 está protegida con contraseña")
                                .arg(entry, Shown(source)));
    case ZIP_ER_COMPNOTSUPP:
        Fail(kZipUnsupported,
             QStringLiteral("La entrada %1 de %2 usa un método de compresión que no se puede leer")
                 .arg(entry, Shown(source)));
    case ZIP_ER_MEMORY:
        Fail(kZipTooBig, QStringLiteral("No hay memoria para leer la entrada %1 de %2")
                             .arg(entry, Shown(source)));
    default:
        Fail(kZipDamaged,
             QStringLiteral("La entrada %1 de %2 está dañada").arg(entry, Shown(source)));
    }
}

[[noreturn]] void FailTooBig(const QString& source, qint64 limit) {
    Fail(kZipTooBig, QStringLiteral("El contenido de %1 ocupa más de lo permitido (%2 bytes)")
                         .arg(Shown(source), QString::number(limit)));
}

// With backslashes turned into slashes, a\b and a/b are compared and checked as the same path.
QString Normalised(QString name) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

// The last part of a stored name.
QString LastPart(const QString& name) {
    const QString n = Normalised(name);
    // With no slash, lastIndexOf gives -1 and the whole name is kept: "a/b.txt" gives "b.txt", and
    // "b.txt" stays "b.txt".
    return n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
}

// A stored name that, written as it is, would land outside the folder.
bool LeavesFolder(const QString& stored) {
    const QString n = Normalised(stored);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return true;
    // A second character ':' is taken as a drive, with or without a slash after it.
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) // a drive: C:x, C:/x
        return true;
    // Any ".." part refuses the name, even one that comes back inside: "a/../b" is refused as well
    // as "../b", and "a\..\b" once normalised.
    const auto parts = n.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return true;
    return false;
}

// A name the caller gives for a file to write: a file name and nothing else.
bool PlainFileName(const QString& name) {
    // Separators of either kind, a drive colon, NUL and the two dot names are all refused, so the
    // name can only point inside the folder given.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

void ReadEntries(ZipArchive::Data& d) {
    // A negative count is libzip failing to give one. A count over the limit fails before any
    // entry is read.
    const zip_int64_t count = zip_get_num_entries(d.za, 0);
    if (count < 0)
        FailDamaged(d.source);
    if (count > d.limits.maxEntries)
        Fail(kZipTooMany, QStringLiteral("El archivo comprimido %1 tiene demasiadas entradas "
                                         "(%2; como máximo %3)")
                              .arg(Shown(d.source))
                              .arg(count)
                              .arg(d.limits.maxEntries));
    d.entries.reserve(size_t(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose stat fails or carries no name makes the whole archive unreadable; it is
        // not skipped.
        if (zip_stat_index(d.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            FailDamaged(d.source);
        ArchiveEntry e;
        e.name = QString::fromUtf8(st.name);
        // libzip sizes are unsigned 64-bit. Any size above qint64's maximum is clamped so it
        // cannot turn negative, and it then exceeds any budget.
        constexpr zip_uint64_t kMax = zip_uint64_t(std::numeric_limits<qint64>::max());
        if (st.valid & ZIP_STAT_SIZE)
            e.size = qint64(std::min(st.size, kMax));
        if (st.valid & ZIP_STAT_COMP_SIZE)
            e.packed = qint64(std::min(st.comp_size, kMax));
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        e.folder = e.name.endsWith(QLatin1Char('/'));
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // Only attributes made on Unix are read for a file type. An entry whose type is a symbolic
        // link is marked, and StreamEntry refuses it.
        if (zip_file_get_external_attributes(d.za, zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixLink)
            e.link = true;
        d.entries.push_back(std::move(e));
    }
}

std::shared_ptr<ZipArchive::Data> Opened(zip_t* za, const QString& source,
                                         const ArchiveLimits& limits, QByteArray bytes = {}) {
    // If ReadEntries throws, d is destroyed on the way out and its destructor discards za, so the
    // handle is closed on failure as well.
    auto d = std::make_shared<ZipArchive::Data>();
    d->za = za;
    d->source = source;
    d->limits = limits;
    d->bytes = std::move(bytes);
    ReadEntries(*d);
    return d;
}

// Sends the entry's bytes to `sink` as they come out, checking them against what the archive
// declares and against the bytes still allowed (`budget`, lowered by what came out).
void StreamEntry(const ZipArchive::Data& d, int index,
                 const std::function<void(const char*, qint64)>& sink, qint64& budget) {
    // Every check runs before libzip opens the entry, so a refused entry decompresses nothing.
    if (index < 0 || size_t(index) >= d.entries.size())
        Fail(kZipNoEntry,
             QStringLiteral("El archivo comprimido %1 no tiene esa entrada").arg(Shown(d.source)));
    const ArchiveEntry& e = d.entries[size_t(index)];
    // A link or an escaping name is refused here whichever way it is extracted, Unpack included.
    if (e.link || LeavesFolder(e.name))
        Fail(kZipUnsafeName,
             QStringLiteral("La entrada %1 de %2 es un enlace o sale de su carpeta; no se extrae")
                 .arg(e.name, Shown(d.source)));
    if (e.folder)
        Fail(kZipNoEntry, QStringLiteral("La entrada %1 de %2 es una carpeta, no un archivo")
                              .arg(e.name, Shown(d.source)));
    // The declared size is weighed against the budget first, so an entry declared too large fails
    // without being read.
    if (e.size > budget)
        FailTooBig(d.source, d.limits.maxBytes);

    zip_file_t* file = zip_fopen_index(d.za, zip_uint64_t(index), 0);
    if (!file)
        FailReading(d.source, e.name, zip_error_code_zip(zip_get_error(d.za)));
    // The entry's handle is closed on every way out, including the throws below.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> guard(file, &zip_fclose);
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            FailReading(d.source, e.name, zip_error_code_zip(zip_file_get_error(file)));
        if (n == 0)
            break;
        total += n;
        // More data than declared is a lie of the archive; stop before taking it.
        if (total > e.size)
            FailReading(d.source, e.name, ZIP_ER_INCONS);
        if (total > budget)
            FailTooBig(d.source, d.limits.maxBytes);
        sink(buffer.constData(), n);
    }
    // Fewer bytes than declared fail as well. The sink thus gets exactly the declared size or the
    // call throws, though the chunks already passed to it stay passed.
    if (total != e.size)
        FailReading(d.source, e.name, ZIP_ER_INCONS);
    // Lowered only after a whole entry is read. For example, a budget of 100 MB less a 30 MB entry
    // leaves 70 MB for the next entry of the same Unpack.
    budget -= total;
}

// An entry for ArchiveBytes: its name as stored, its bytes (read when the archive is closed,
// so they must outlive the call), and how it is stored.
struct RawEntry {
    QByteArray name;
    const QByteArray* data = nullptr;
    // ZIP_FL_ENC_GUESS lets libzip judge the name's encoding; ZIP_FL_ENC_RAW stores the bytes as
    // they are.
    zip_flags_t encoding = ZIP_FL_ENC_GUESS;
    bool best = false;  // deflated as much as the format allows
    bool store = false; // stored without compression
    bool link = false;  // stored as a symbolic link
};

// The bytes of a new archive holding the entries, built in memory; false when the library
// fails (out of memory).
bool ArchiveBytes(const std::vector<RawEntry>& entries, QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer source that zip_close writes the finished archive into.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!out)
        return false;
    // Two references: the archive takes one when it opens and drops it when closed, so the
    // bytes can be read afterwards through the other, which `keep` drops.
    zip_source_keep(out);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(out, &zip_source_free);
    zip_error_init(&error);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(out); // the archive's reference, which it did not take
        return false;
    }
    // Declared after keep, so on an early return the archive is discarded first, dropping its
    // reference, and only then does keep free the source.
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(za, &zip_discard);
    const time_t now = time(nullptr);
    for (const RawEntry& e : entries) {
        // With freep 0 the buffer is neither copied nor freed, and libzip reads it only while
        // zip_close writes; this is why RawEntry's bytes must outlive the call.
        zip_source_t* src =
            zip_source_buffer(za, e.data->constData(), zip_uint64_t(e.data->size()), 0);
        const zip_int64_t index =
            src ? zip_file_add(za, e.name.constData(), src, e.encoding) : zip_int64_t(-1);
        // A source not yet added is still ours to free. Once added, the archive owns it.
        if (index < 0) {
            if (src)
                zip_source_free(src);
            return false;
        }
        if (e.best)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // store is applied after best, so an entry with both flags set ends up stored.
        if (e.store)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The type goes in the upper 16 bits with every permission bit set; the entry's bytes
        // become the link's target.
        if (e.link)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             (kUnixLink | 0777u) << 16);
        // Every entry gets the same time, read once before the loop.
        zip_file_set_mtime(za, zip_uint64_t(index), now, 0);
    }
    if (zip_close(za) != 0)
        return false; // the guard discards it
    guard.release();  // closed: the handle is gone
    zip_stat_t st;
    zip_stat_init(&st);
    // After the close the source holds the finished archive. Its stat gives the size, and it is
    // opened for reading.
    if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0)
        return false;
    bytes = QByteArray(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    // A short read counts as a failure even though the bytes were already assigned.
    return n == zip_int64_t(st.size);
}

} // namespace

ZipArchive ZipArchive::Open(const QString& path, const ArchiveLimits& limits,
                            const QString& source) {
    // named is the name every message shows and the one Source() returns: the caller's source when
    // given, else the path.
    const QString named = source.isEmpty() ? path : source;
    const QFileInfo info(path);
    if (!info.exists())
        Fail(kZipNotFound, QStringLiteral("No se encuentra el archivo %1").arg(Shown(named)));
    if (!info.isFile() || !info.isReadable())
        Fail(kZipCannotRead, QStringLiteral("No se puede leer el archivo %1").arg(Shown(named)));
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za) {
        // Failing to open or read the file, or running out of memory, is reported as unreadable;
        // every other libzip error as damage.
        if (error == ZIP_ER_OPEN || error == ZIP_ER_READ || error == ZIP_ER_MEMORY)
            Fail(kZipCannotRead,
                 QStringLiteral("No se puede leer el archivo %1").arg(Shown(named)));
        FailDamaged(named);
    }
    ZipArchive archive;
    // On an error its data closes the handle.
    archive.d_ = Opened(za, named, limits);
    return archive;
}

ZipArchive ZipArchive::FromBytes(const QByteArray& bytes, const QString& source,
                                 const ArchiveLimits& limits) {
    if (bytes.isEmpty()) // the library would take it for an archive without entries
        FailDamaged(source);
    zip_error_t error;
    zip_error_init(&error);
    // The archive reads straight from a copy of its own, kept as long as the archive lives
    // (data() makes it ours even when the caller's bytes were only borrowed).
    QByteArray kept = bytes;
    zip_source_t* src = zip_source_buffer_create(kept.data(), zip_uint64_t(kept.size()), 0, &error);
    // A buffer source that cannot be made is reported as damage, the same as a failed open.
    if (!src) {
        zip_error_fini(&error);
        FailDamaged(source);
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!za) {
        // The archive did not take the source, so it is freed here. After a successful open the
        // archive owns it, and Data's discard frees it.
        zip_source_free(src);
        FailDamaged(source);
    }
    ZipArchive archive;
    // kept moves into Data with its buffer, so the pointer given to libzip stays valid as long as
    // the handle.
    archive.d_ = Opened(za, source, limits, std::move(kept));
    return archive;
}

const QString& ZipArchive::Source() const {
    return d_->source;
}

const std::vector<ArchiveEntry>& ZipArchive::Entries() const {
    return d_->entries;
}

// Matches the full stored name, folder included, ignoring case and slash direction. Folder entries
// can match; the first match wins, and -1 means none.
int ZipArchive::Find(const QString& path) const {
    const QString wanted = Normalised(path);
    for (size_t i = 0; i < d_->entries.size(); ++i)
        if (Normalised(d_->entries[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ZipArchive::Stream(int index, const std::function<void(const char*, qint64)>& sink) const {
    // Each call has the whole of maxBytes to itself.
    qint64 budget = d_->limits.maxBytes;
    StreamEntry(*d_, index, sink, budget);
}

QByteArray ZipArchive::Read(int index) const {
    QByteArray out;
    qint64 budget = d_->limits.maxBytes;
    // A bad index is left to StreamEntry to report. The reservation is capped at 1 MiB, so a
    // declared size cannot force a large allocation before any byte is read.
    if (index >= 0 && size_t(index) < d_->entries.size())
        out.reserve(qsizetype(std::min<qint64>(d_->entries[size_t(index)].size, kChunk * 16)));
    StreamEntry(
        *d_, index, [&](const char* data, qint64 n) { out.append(data, qsizetype(n)); }, budget);
    return out;
}

QByteArray ZipArchive::Read(const QString& path) const {
    const int index = Find(path);
    if (index < 0)
        Fail(
            kZipNoEntry,
            QStringLiteral("El archivo comprimido %1 no contiene %2").arg(Shown(d_->source), path));
    return Read(index);
}

// Finds an entry by file name alone, ignoring case, and folder entries never match. One stored at
// the top level wins over those inside folders, so a.txt is taken over x/a.txt. Two candidates in
// the winning group, such as A.TXT and a.txt, or x/a.txt and y/a.txt, fail as ambiguous; -1 when
// nothing matches.
int ZipArchive::FindFile(const QString& name) const {
    // Those stored without folder, else those inside one.
    std::vector<int> plain;
    std::vector<int> inFolders;
    for (size_t i = 0; i < d_->entries.size(); ++i) {
        const ArchiveEntry& e = d_->entries[i];
        if (e.folder || LastPart(e.name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (Normalised(e.name).compare(name, Qt::CaseInsensitive) == 0)
            plain.push_back(int(i));
        else
            inFolders.push_back(int(i));
    }
    const std::vector<int>& found = plain.empty() ? inFolders : plain;
    if (found.size() > 1)
        Fail(kZipAmbiguous,
             QStringLiteral("El archivo comprimido %1 tiene dos entradas que pueden ser %2, "
                            "«%3» y «%4» (sus nombres solo se distinguen por mayúsculas y "
                            "minúsculas, o por la carpeta): no se sabe cuál de ellas tomar, y no "
                            "se toma ninguna")
                 .arg(Shown(d_->source), name, d_->entries[size_t(found[0])].name,
                      d_->entries[size_t(found[1])].name));
    return found.empty() ? -1 : found.front();
}

QStringList ZipArchive::Unpack(const QStringList& names, const QString& folder) const {
    const QFileInfo target(folder);
    // The folder must already exist; nothing is created.
    if (!target.isDir())
        Fail(kZipNoFolder, QStringLiteral("No existe la carpeta %1").arg(Shown(folder)));

    // The entry for each name asked: one stored without folder first, else the first stored
    // inside one.
    std::vector<std::pair<QString, int>> chosen;
    QSet<QString> seen;
    for (const QString& name : names) {
        // One bad name fails the whole call before anything is written.
        if (!PlainFileName(name))
            Fail(kZipBadName,
                 QStringLiteral("%1 no es un nombre de archivo válido para extraer").arg(name));
        // A name asked twice, in any case, is handled once. A name with no entry is skipped, so
        // the returned list can be shorter than names.
        if (seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        const int found = FindFile(name);
        if (found >= 0)
            chosen.emplace_back(name, found);
    }

    // The declared sizes are summed first, so a set over maxBytes fails before any file is opened;
    // for example, three 40 MB entries against a 100 MB limit.
    qint64 declared = 0;
    for (const auto& [name, index] : chosen)
        declared += d_->entries[size_t(index)].size;
    if (declared > d_->limits.maxBytes)
        FailTooBig(d_->source, d_->limits.maxBytes);

    // Every file is written in full beside its place before any of them takes it.
    std::vector<std::unique_ptr<NewFile>> files;
    // One budget for all the entries together, lowered by StreamEntry after each one.
    qint64 budget = d_->limits.maxBytes;
    const QDir dir(folder);
    for (const auto& [name, index] : chosen) {
        const QString path = dir.filePath(name);
        // An existing link or folder at a target path fails the whole call before this entry is
        // read.
        if (IsLink(path))
            Fail(kZipUnsafeName, LinkRefusal(path));
        if (QFileInfo(path).isDir())
            Fail(kZipUnsafeName,
                 QStringLiteral("No se escribe %1: en su lugar hay una carpeta").arg(Shown(path)));
        std::unique_ptr<NewFile> file;
        try {
            file = std::make_unique<NewFile>(path);
            StreamEntry(
                *d_, index, [&](const char* data, qint64 n) { file->Write(data, n); }, budget);
        } catch (const ArchiveError&) {
            throw;
        } catch (const AppError& e) {
            Fail(e.Number() == kEsEnlace ? kZipUnsafeName : kZipCannotWrite, e.Description());
        }
        files.push_back(std::move(file));
    }
    QStringList written;
    // Commit runs only once every entry was read whole, so a damaged or oversized entry leaves no
    // file of this call committed. written lists the paths in commit order.
    for (auto& file : files) {
        try {
            file->Commit();
        } catch (const AppError& e) {
            Fail(e.Number() == kEsEnlace ? kZipUnsafeName : kZipCannotWrite, e.Description());
        }
        written << file->Path();
    }
    return written;
}

void PackFiles(const QString& archivePath, const QStringList& files) {
    // An empty list fails rather than giving an archive with no entries.
    if (files.isEmpty())
        Fail(kZipNoEntry,
             QStringLiteral("No hay archivos que empaquetar en %1").arg(Shown(archivePath)));
    QSet<QString> names;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.exists())
            Fail(kZipNotFound, QStringLiteral("No se encuentra el archivo %1").arg(Shown(file)));
        if (!info.isFile() || !info.isReadable())
            Fail(kZipCannotRead, QStringLiteral("No se puede leer el archivo %1").arg(Shown(file)));
        // Entries are stored under the file name only, so two files with the same name in
        // different folders, in any case, are refused.
        const QString key = info.fileName().toLower();
        if (names.contains(key))
            Fail(kZipBadName, QStringLiteral("Hay dos archivos llamados %1 para empaquetar")
                                  .arg(info.fileName()));
        names.insert(key);
    }
    const QString cannotWrite =
        QStringLiteral("No se puede escribir el archivo comprimido %1").arg(Shown(archivePath));
    // A link at the archive's place is refused, and a folder there is reported as unwritable.
    if (IsLink(archivePath))
        Fail(kZipUnsafeName, LinkRefusal(archivePath));
    if (QFileInfo(archivePath).isDir())
        Fail(kZipCannotWrite, cannotWrite);

    // The archive is written by the library to a temporary file beside the old one and renamed
    // over it when it is closed whole; a discarded archive leaves the old one untouched.
    int error = 0;
    zip_t* za =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        Fail(kZipCannotWrite, cannotWrite);
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(za, &zip_discard);
    for (const QString& file : files) {
        // The file is opened and read only when zip_close writes the archive, so its read errors
        // surface there.
        zip_source_t* src = zip_source_file(za, QFile::encodeName(file).constData(), 0, 0);
        if (!src)
            Fail(kZipCannotRead, QStringLiteral("No se puede leer el archivo %1").arg(Shown(file)));
        const zip_int64_t index = zip_file_add(za, QFileInfo(file).fileName().toUtf8().constData(),
                                               src, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            Fail(kZipCannotWrite, cannotWrite);
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // A failed close leaves the handle with the guard, which discards it on the throw. Open and
    // read errors at this point are reported as the packed files being unreadable.
    if (zip_close(za) != 0) {
        const int code = zip_error_code_zip(zip_get_error(za));
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ)
            Fail(kZipCannotRead,
                 QStringLiteral("No se pueden leer los archivos que se empaquetan en %1")
                     .arg(Shown(archivePath)));
        Fail(kZipCannotWrite, cannotWrite);
    }
    guard.release(); // closed: the handle is gone
}

QByteArray PackBytes(const std::vector<std::pair<QString, QByteArray>>& entries,
                     const QString& archiveName) {
    if (entries.empty())
        Fail(kZipNoEntry, QStringLiteral("No hay archivos que empaquetar en %1").arg(archiveName));
    QSet<QString> names;
    // Names are checked as in Unpack: plain file names, unique when case is ignored.
    for (const auto& [name, data] : entries) {
        if (!PlainFileName(name))
            Fail(kZipBadName,
                 QStringLiteral("%1 no es un nombre de archivo válido para empaquetar").arg(name));
        if (names.contains(name.toLower()))
            Fail(kZipBadName,
                 QStringLiteral("Hay dos archivos llamados %1 para empaquetar").arg(name));
        names.insert(name.toLower());
    }
    std::vector<RawEntry> raw;
    for (const auto& [name, data] : entries)
        raw.push_back({name.toUtf8(), &data, ZIP_FL_ENC_GUESS, true});
    QByteArray bytes;
    if (!ArchiveBytes(raw, bytes))
        Fail(kZipCannotWrite,
             QStringLiteral("No se puede escribir el archivo comprimido %1").arg(archiveName));
    return bytes;
}

QByteArray ZipWriter::Bytes() const {
    std::vector<RawEntry> raw;
    for (const Entry& e : entries)
        raw.push_back({e.name, &e.data, ZIP_FL_ENC_RAW, false, e.store, e.link});
    QByteArray bytes;
    // A failure gives empty bytes instead of a throw.
    if (!ArchiveBytes(raw, bytes))
        return {};
    return bytes;
}
