/*
 * Reads config.ini from the program folder: the first item is the company code, the second the
 * configured shop's name, which is looked up in the tienda table for its code. An empty company
 * gets the built-in default and a missing or unknown shop becomes shop 1. Every failing step
 * follows the ConfigFailure policy, and a step that stops returns the record as read so far,
 * before the defaults.
 */
#include "common/configuracion.h"

#include "common/database.h"
#include "common/error_numbers.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "common/system_errors.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <functional>

namespace {

// Hand-made files on Spanish machines are often Latin-1: a file that is not valid UTF-8 is
// read as Latin-1. A file that starts with the mark of UTF-16 (as the system's notepad saves
// "Unicode") is read as such.
QString Decode(QByteArray bytes) {
    // A UTF-16 byte-order mark picks the byte order and is dropped; FF FE is little-endian.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    // A UTF-8 mark is dropped before decoding and before any Latin-1 fallback.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The whole file is decoded at once, so one invalid sequence anywhere makes all of it Latin-1.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool EndsItem(QChar c) {
    return c == u',' || c == u'\n' || c == u'\r';
}

// The first `wanted` items of the text (fewer when the text has fewer).
QStringList Items(const QString& text, int wanted) {
    // Items are split at commas or line breaks, CRLF counting as one, so blank lines give empty
    // items. Leading blanks are skipped and trailing ones cut; a quoted item keeps commas and ends
    // at its quote or the line's end, dropping what follows the quote: "TORVE, S.A." , Centro
    // gives TORVE, S.A. and Centro.
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n && items.size() < wanted) {
        while (p < n && IsBlank(text[p]))
            ++p;
        QString item;
        if (p < n && text[p] == u'"') {
            ++p;
            while (p < n && text[p] != u'"' && text[p] != u'\n' && text[p] != u'\r')
                item += text[p++];
            while (p < n && !EndsItem(text[p])) // the closing quote and anything after it
                ++p;
        } else {
            while (p < n && !EndsItem(text[p]))
                item += text[p++];
            while (!item.isEmpty() && IsBlank(item.back()))
                item.chop(1);
        }
        if (p < n) {
            const bool cr = text[p] == u'\r';
            ++p;
            if (cr && p < n && text[p] == u'\n')
                ++p;
        }
        items << item;
    }
    return items;
}

QString ReadFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw AppError(
            kErrArchivoNoEncontrado,
            QStringLiteral("No se encuentra el archivo '%1'").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(kErrAccesoArchivo,
                       QStringLiteral("No se puede leer el archivo '%1': %2")
                           .arg(QDir::toNativeSeparators(path), FileErrorText(file)));
    return Decode(file.readAll());
}

QString Item(const QStringList& items, int index, const QString& path) {
    // A file with fewer items than asked is an error here, not an empty value.
    if (index >= items.size())
        throw AppError(kErrFinDeArchivo,
                       QStringLiteral("No hay más datos que leer en el archivo '%1'")
                           .arg(QDir::toNativeSeparators(path)));
    return items[index];
}

} // namespace

Configuracion LeerConfiguracion(int items, ConfigFailure onFailure, bool notice) {
    Configuracion c;
    // Two or more items asked means the shop is read and looked up too.
    const bool withShop = items >= 2;
    // Runs one step of the reading; false when the reading stops there.
    const auto step = [onFailure](const std::function<void()>& work) {
        // None lets the error leave this function; Silent ignores it and goes on; any other policy
        // shows it and stops the reading.
        if (onFailure == ConfigFailure::None) {
            work();
            return true;
        }
        try {
            work();
            return true;
        } catch (const AppError& e) {
            if (onFailure == ConfigFailure::Silent)
                return true;
            MsgBox(e.Description(), vbCritical, QStringLiteral("ERROR"));
            return false;
        }
    };

    const QString path = ProgramFile(QStringLiteral("config.ini"));
    QStringList read;
    bool opened = false;
    // Under Silent an unreadable file leaves opened false, so only the defaults apply.
    if (!step([&] {
            read = Items(ReadFile(path), withShop ? 2 : 1);
            opened = true;
        }))
        return c;
    if (opened) {
        if (!step([&] { c.CodigoEmpresa = Item(read, 0, path); }))
            return c;
        if (withShop && !step([&] { c.TiendaConfigurada = Item(read, 1, path); }))
            return c;
    }
    if (c.CodigoEmpresa.isEmpty())
        c.CodigoEmpresa = QString::fromLatin1(kEmpresaTorvelandi);
    if (!withShop)
        return c;

    // No shop named means shop 1, with no look-up.
    if (c.TiendaConfigurada.isEmpty()) {
        c.TiendaActual = QStringLiteral("1");
        return c;
    }
    bool found = false;
    if (!step([&] {
            Recordset rs = Db().OpenRecordset(
                QStringLiteral("SELECT codigo_tienda FROM tienda WHERE nombre_tienda = ?"),
                {c.TiendaConfigurada});
            if (!rs.Eof()) {
                c.TiendaActual = rs.Text(QStringLiteral("codigo_tienda"));
                found = true;
            }
        }))
        return c;
    if (!found) {
        // A look-up that failed under the silent policy counts as a shop not found.
        if (notice)
            MsgBox(QStringLiteral("No se encuentra la tienda. Se asigna la 1"), vbOKOnly);
        c.TiendaActual = QStringLiteral("1");
    }
    return c;
}
