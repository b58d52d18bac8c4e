// The single-byte DOS and Windows code pages that dBase tables are written in, and UTF-8, which
// newer writers use, decoded to Unicode and encoded back. Bytes below 0x80 are ASCII in all of
// them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class CodePage { Cp437, Cp850, Cp852, Cp865, Cp866, Cp1250, Cp1251, Cp1252, Utf8 };

// "CP850", "Windows-1252", "UTF-8" ...
QString CodePageName(CodePage page);

// Bytes that are not UTF-8 in a UTF-8 text decode to U+FFFD.
QString DecodeCodePage(CodePage page, QByteArrayView bytes);
// A character the page lacks is written "?".
QByteArray EncodeCodePage(CodePage page, QStringView text);
