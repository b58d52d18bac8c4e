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

// Tells, fed a text's bytes in pieces, whether the whole text is UTF-8 with at least one
// multi-byte sequence: a file that is valid UTF-8 and holds one was written as UTF-8 (pure
// ASCII reads alike in either, and a single-byte code page's accented letters almost never
// form valid sequences).
class Utf8Detector {
public:
    void Feed(QByteArrayView bytes);
    // Valid, not cut inside a sequence, and with a multi-byte sequence.
    bool IsUtf8() const { return valid_ && pending_ == 0 && multiByte_; }

private:
    bool valid_ = true;
    bool multiByte_ = false;
    int pending_ = 0;          // continuation bytes still due
    unsigned char low_ = 0x80; // the range the next continuation byte must fall in
    unsigned char high_ = 0xBF;
};
