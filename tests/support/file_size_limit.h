// A full disk, for code that writes files with the system's own calls (the engine's files have
// the disk-fault VFS): `step` runs in a child process whose files cannot grow past `bytes`
// (RLIMIT_FSIZE). A write past the limit fails as on a full disk, with part of it written;
// the child does not end for it.
#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

// What `step` returned, or "AppError: " and the description of the AppError it raised;
// "<el proceso hijo terminó mal>" when the child ended any other way.
QString WithFileSizeLimit(off_t bytes, const std::function<QString()>& step);
