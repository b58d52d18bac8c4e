// An archive file opened, used once and closed, as the archive tests take it: the program keeps
// a ZipArchive open for the reads it makes of one package.
#pragma once

#include "common/archive.h"

// The entries of an archive file.
inline std::vector<ArchiveEntry> ListArchive(const QString& path,
                                             const ArchiveLimits& limits = {}) {
    return ZipArchive::Open(path, limits).Entries();
}
// Unpacks the entries named from an archive file into a folder (ZipArchive::Unpack).
inline QStringList UnpackArchive(const QString& path, const QStringList& names,
                                 const QString& folder, const ArchiveLimits& limits = {}) {
    return ZipArchive::Open(path, limits).Unpack(names, folder);
}
// One entry of an archive file, by its path inside the archive (ZipArchive::Read).
inline QByteArray ReadArchiveEntry(const QString& path, const QString& entry,
                                   const ArchiveLimits& limits = {}) {
    return ZipArchive::Open(path, limits).Read(entry);
}
