// The single-byte DOS and Windows code pages that dBase tables are written in, decoded to
// Unicode. Bytes below 0x80 are ASCII in all of them.
#pragma once

#include <QByteArrayView>
#include <QString>

enum class CodePage { Cp437, Cp850, Cp852, Cp865, Cp866, Cp1250, Cp1251, Cp1252 };

// "CP850", "Windows-1252" ...
QString CodePageName(CodePage page);

QString DecodeCodePage(CodePage page, QByteArrayView bytes);
