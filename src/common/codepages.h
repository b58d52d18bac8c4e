// The single-byte DOS and Windows code pages that dBase tables are written in, and UTF-8, which
// newer writers use, decoded to Unicode and encoded back. Bytes below 0x80 are ASCII in all of
// them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

enum class CodePage { Cp437, Cp850, Cp852, Cp865, Cp866, Cp1250, Cp1251, Cp1252, Utf8 };

// The single-byte page of that number (437, 850, 852, 865, 866, 1250, 1251, 1252), if it is one.
std::optional<CodePage> CodePageNumbered(int number);

// Bytes that are not UTF-8 in a UTF-8 text decode to U+FFFD.
QString DecodeCodePage(CodePage page, QByteArrayView bytes);
// A character the page lacks is written "?".
QByteArray EncodeCodePage(CodePage page, QStringView text);

// What a UTF-8 lead byte beyond ASCII starts: how many bytes follow it (0: it starts no
// sequence) and the range the first of them must fall in, which leaves out overlong forms,
// surrogates and code points beyond U+10FFFF; the others fall in 0x80..0xBF.
struct Utf8Lead {
    int follow = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};
Utf8Lead Utf8LeadByte(unsigned char b);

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
