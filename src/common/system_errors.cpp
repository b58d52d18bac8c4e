/*
 * Turns a system error number, or a file's failed operation, into a Spanish reason for the user.
 * Known maps the common errno values to fixed texts. SystemErrorText falls back to a general text
 * carrying the number. FileErrorText tries errno first, then the QFileDevice's kind of error, and
 * finally SystemErrorText.
 */
#include "common/system_errors.h"

#include <QFileDevice>
#include <cerrno>

namespace {

// The numbers a user may meet, with their reason; 0 when the number is none of them.
const char* Known(int errorNumber) {
    // Several numbers share one reason (ENOSPC and EDQUOT both mean the disk is full). The texts
    // hold accented letters in UTF-8, which is why callers decode them with fromUtf8.
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "el disco está lleno";
    case EFBIG:
        return "el archivo ha llegado al tamaño máximo que se le permite";
    case EACCES:
    case EPERM:
        return "no hay permiso para usarlo";
    case EROFS:
        return "el disco es de solo lectura";
    case ENOENT:
        return "no existe el archivo o la carpeta";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case EISDIR:
        return "es una carpeta, no un archivo";
    case EEXIST:
        return "ya existe";
    case EBUSY:
    case ETXTBSY:
        return "está en uso por otro programa";
    case EIO:
        return "error de lectura o escritura en el disco";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case EXDEV:
        return "no se puede mover a otro disco";
    case ENOMEM:
        return "no hay memoria suficiente";
    default:
        return nullptr;
    }
}

} // namespace

QString SystemErrorText(int errorNumber) {
    if (const char* known = Known(errorNumber))
        return QString::fromUtf8(known);
    return QStringLiteral("error del sistema número %1").arg(errorNumber);
}

QString FileErrorText(const QFileDevice& file) {
    // errno is read first, before file.error() or any string work can change it, so this must run
    // right after the failing call.
    const int errorNumber = errno;
    if (const char* known = Known(errorNumber))
        return QString::fromUtf8(known);
    // This point is reached when errno is 0 or not among the known numbers. For example, errno 0
    // with a WriteError gives "no se ha podido escribir".
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("el disco está lleno o faltan recursos del sistema");
    case QFileDevice::PermissionsError:
        return QString::fromUtf8(Known(EACCES));
    case QFileDevice::OpenError:
        return QStringLiteral("no se ha podido abrir");
    case QFileDevice::WriteError:
        return QStringLiteral("no se ha podido escribir");
    case QFileDevice::ReadError:
        return QStringLiteral("no se ha podido leer");
    default:
        // Any other kind, NoError included, gives the general text with errno's number, such as
        // "error del sistema número 0".
        return SystemErrorText(errorNumber);
    }
}
