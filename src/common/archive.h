// Zip archives: the packages that shops exchange (a header file and a line file, each packed,
// and both packed together) and the workbooks of the spreadsheet import (an .xlsx is a zip).
//
// Reading never trusts the archive:
//  - only the entries the caller names are written, each under the name the caller gave and
//    always inside the target folder; an entry stored under a name that would leave the folder
//    (absolute, with a drive, with "..") or stored as a link is refused, never written;
//  - the number of entries and the bytes unpacked are capped (ArchiveLimits), counted as the
//    data comes out, not as the archive declares it;
//  - a damaged, truncated, foreign or encrypted archive is an ArchiveError with a Spanish
//    description, never a crash;
//  - files are written to a temporary file beside the target and renamed into place only when
//    every named entry has come out whole, so a failed unpack leaves the folder as it was.
// The program writes its archives in memory (PackBytes) and puts the bytes in place whole as a
// new file (common/files.h). PackFiles, which packs files already on disk into an archive
// built beside the old one and renamed into place when complete, serves only the tests.
#pragma once

#include "common/app_error.h"
#include "common/error_numbers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ArchiveError : public AppError {
public:
    using AppError::AppError;
};

// Error numbers of the archive layer.
enum ArchiveErrorNumber : int {
    kZipNotFound = kErrArchivoNoEncontrado, // no such archive or file to pack
    kZipCannotRead = kErrAccesoArchivo,     // the file exists but cannot be read
    kZipCannotWrite = kErrNoSeEscribe,      // a file or the archive cannot be written
    kZipNoFolder = kErrRutaNoEncontrada,    // the target folder does not exist
    kZipDamaged = 31001,                    // damaged, truncated or not a zip archive at all
    kZipTooMany = 31002,                    // more entries than the limit
    kZipTooBig = 31003,                     // more bytes than the limit
    kZipUnsafeName = 31004,                 // an entry whose name would leave the folder, or a link
    kZipNoEntry = 31005,                    // the archive holds no entry of that name
    kZipBadName = 31006,     // a name given by the caller that is not a plain file name
    kZipEncrypted = 31007,   // protected with a password
    kZipUnsupported = 31008, // a compression method that cannot be read
    kZipAmbiguous = 31010,   // two entries a name asked could be (their names differ only in
                             // letter case, or both are inside folders)
};

struct ArchiveLimits {
    int maxEntries = 10000;
    // Bytes that may come out of the archive in one call (one entry read, or all the entries
    // of one unpack together).
    qint64 maxBytes = qint64(256) << 20;
};

struct ArchiveEntry {
    QString name;       // as stored, "/" between folders
    qint64 size = 0;    // unpacked size, as declared
    qint64 packed = 0;  // compressed size, as declared
    QDateTime modified; // invalid when not stored
    bool folder = false;
    bool link = false;
};

// An open archive. Cheap to copy (the handle is shared); not for use from several threads.
class ZipArchive {
public:
    // Opens an archive file. A missing, unreadable, damaged or foreign file, or one with more
    // entries than the limit, is an ArchiveError.
    // `source` names it in the errors when it is not the path (a file unpacked to a temporary
    // name, say).
    static ZipArchive Open(const QString& path, const ArchiveLimits& limits = {},
                           const QString& source = {});
    // An archive already in memory; `source` names it in the errors.
    static ZipArchive FromBytes(const QByteArray& bytes, const QString& source,
                                const ArchiveLimits& limits = {});

    const QString& Source() const;
    const std::vector<ArchiveEntry>& Entries() const;
    // The entry stored under that path (letter case ignored, "\" taken as "/"), -1 if none.
    int Find(const QString& path) const;
    // The entry's bytes, checked against its checksum. Folders, links, entries over the limit
    // and damaged data are ArchiveErrors.
    QByteArray Read(int index) const;
    // The entry's bytes handed to `sink` piece by piece as they come out, checked as Read checks
    // them: memory stays at one piece however big the entry.
    void Stream(int index, const std::function<void(const char*, qint64)>& sink) const;
    // Read(Find(path)); an entry that is not there is an ArchiveError.
    QByteArray Read(const QString& path) const;
    // The entry Unpack takes for a plain file name: the one whose last part is that name,
    // letter case ignored, an entry stored without folder first; -1 if none. Two entries it
    // could be (PEDIDOC.ZIP and pedidoC.zip, or the name in two folders and none without
    // folder) make the archive ambiguous: an ArchiveError (kZipAmbiguous), never the first
    // of them by their order.
    int FindFile(const QString& name) const;
    // Writes the entries named into an existing folder and returns the files written, in the
    // order asked. Each name is a plain file name (no folder); it picks the entry whose last
    // part matches it, letter case ignored, wherever the archive keeps it (an entry stored
    // without folder wins over one inside a folder). Names the archive lacks are skipped (the
    // caller sees them missing from the result). The file gets the name as the caller wrote it
    // and replaces a file of that name.
    QStringList Unpack(const QStringList& names, const QString& folder) const;

    struct Data; // the open handle and the entries, inside archive.cpp

private:
    std::shared_ptr<Data> d_;
};

// Packs files into a new archive that replaces `archivePath` whole (for tests: the program
// packs with PackBytes). Each file is stored under
// its own file name, without folders, compressed as much as the format allows. A missing file,
// two files of the same name (letter case ignored) or nothing to pack is an ArchiveError, and
// the old archive then stays as it was.
void PackFiles(const QString& archivePath, const QStringList& files);

// A new archive in memory holding each text under its name (a plain file name), compressed as
// much as the format allows: how the program packs, its files not yet under their names.
// `archiveName` names the archive in the errors. Two names alike (letter case ignored) or
// none at all are an ArchiveError.
QByteArray PackBytes(const std::vector<std::pair<QString, QByteArray>>& entries,
                     const QString& archiveName);

// An archive to build in memory, entry by entry, with any name and any flaw a test needs
// (nothing is checked).
struct ZipWriter {
    struct Entry {
        QByteArray name;
        QByteArray data;
        bool link = false;  // stored as a symbolic link to `data`
        bool store = false; // stored without compression
    };
    std::vector<Entry> entries;

    void Add(const QByteArray& name, const QByteArray& data) { entries.push_back({name, data}); }
    QByteArray Bytes() const;
};
