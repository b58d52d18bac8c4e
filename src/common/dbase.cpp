#include "common/dbase.h"

#include "common/collation.h"
#include "common/files.h"
#include "common/system_errors.h"
#include "common/values.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace dbf_detail {

struct TableData {
    QByteArray bytes;
    QString source; // the file, as errors name it
    std::vector<DbfField> fields;
    QHash<QString, int> index; // lower-case name -> field; the first of a repeated name wins
    CodePage codes = CodePage::Cp850;
    qsizetype headerLength = 0;
    qsizetype recordLength = 1;
    std::vector<qsizetype> live; // where each record not deleted starts
};

} // namespace dbf_detail

using dbf_detail::TableData;

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr unsigned char kFieldsEnd = 0x0D;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\0';
}

quint32 Le32(const unsigned char* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
int Le16(const unsigned char* p) {
    return int(p[0]) | int(p[1]) << 8;
}

// dBase III and the later files that keep its layout (dBase IV, FoxPro 2), with or without
// a memo file.
bool KnownVersion(unsigned char version) {
    switch (version) {
    case 0x03:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xF5:
        return true;
    default:
        return false;
    }
}

// The language-driver byte of the header names the code page of the texts.
CodePage CodePageOf(unsigned char driver) {
    switch (driver) {
    case 0x01: // U.S. MS-DOS
    case 0x09: // Dutch OEM
    case 0x0B: // Finnish OEM
    case 0x0D: // French OEM
    case 0x0F: // German OEM
    case 0x11: // Italian OEM
    case 0x15: // Swedish OEM
    case 0x18: // Spanish OEM
    case 0x19: // English OEM (Great Britain)
    case 0x1B: // English OEM (US)
        return CodePage::Cp437;
    case 0x08: // Danish OEM
    case 0x17: // Norwegian OEM
    case 0x66: // Nordic MS-DOS
        return CodePage::Cp865;
    case 0x1F: // Czech OEM
    case 0x22: // Hungarian OEM
    case 0x23: // Polish OEM
    case 0x40: // Romanian OEM
    case 0x64: // Eastern European MS-DOS
        return CodePage::Cp852;
    case 0x26: // Russian OEM
    case 0x65: // Russian MS-DOS
        return CodePage::Cp866;
    case 0x03: // Windows ANSI
    case 0x57: // the current ANSI code page: Western on a Spanish system
    case 0x58: // Western European ANSI
    case 0x59: // Spanish ANSI
        return CodePage::Cp1252;
    case 0xC8: // Eastern European Windows
        return CodePage::Cp1250;
    case 0xC9: // Russian Windows
        return CodePage::Cp1251;
    default:
        // 0 (no driver: dBase III itself, and DOS programs writing its format), 0x02
        // International MS-DOS and the other OEM drivers of Western Europe (0x0A, 0x0E, 0x10,
        // 0x12, 0x14, 0x16, 0x1A, 0x1D, 0x25, 0x37), and the code pages not kept here.
        return CodePage::Cp850;
    }
}

[[noreturn]] void Damaged(const QString& source, const QString& detail) {
    throw DbfError(kDbfDamaged,
                   QStringLiteral("La tabla dBase '%1' está dañada: %2.").arg(source, detail));
}

// Bytes as they stand in the file, for a field name or for the error that refuses a value:
// control characters would only garble a message.
QString Shown(const char* p, int length) {
    QString text = QString::fromLatin1(p, length).trimmed();
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text;
}

// Number fields: right-aligned digits with an optional sign and "."; F fields may carry an
// exponent. All blank is Null, and so is all asterisks, which dBase itself and the shapefile
// and GIS tools write for a number that is empty or does not fit. False when the bytes are not
// a number.
bool ReadNumber(const char* p, int length, QVariant* value) {
    int b = 0;
    int e = length;
    while (b < e && IsBlank(p[b]))
        ++b;
    while (e > b && IsBlank(p[e - 1]))
        --e;
    if (b == e || std::all_of(p + b, p + e, [](char c) { return c == '*'; })) {
        *value = QVariant();
        return true;
    }
    int i = b;
    if (p[i] == '+' || p[i] == '-')
        ++i;
    int digits = 0;
    for (; i < e && IsDigit(p[i]); ++i)
        ++digits;
    if (i < e && p[i] == '.') {
        for (++i; i < e && IsDigit(p[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < e && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < e && (p[i] == '+' || p[i] == '-'))
            ++i;
        int exponent = 0;
        for (; i < e && IsDigit(p[i]); ++i)
            ++exponent;
        if (exponent == 0)
            return false;
    }
    if (i != e)
        return false;
    const char* first = p + b + (p[b] == '+' ? 1 : 0);
    double number = 0;
    const auto [end, error] = std::from_chars(first, p + e, number);
    if (error != std::errc() || end != p + e)
        return false;
    *value = number;
    return true;
}

// Date fields: yyyymmdd. All blank, or all zeros as some programs write an empty date, is Null.
bool ReadDate(const char* p, QVariant* value) {
    if (std::all_of(p, p + 8, IsBlank) || std::all_of(p, p + 8, [](char c) { return c == '0'; })) {
        *value = QVariant();
        return true;
    }
    if (!std::all_of(p, p + 8, IsDigit))
        return false;
    const auto number = [p](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i)
            n = n * 10 + (p[i] - '0');
        return n;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    if (!date.isValid())
        return false;
    *value = date;
    return true;
}

// Logical fields: T/Y true, F/N false in either case; blank or "?" (not set) is Null.
bool ReadLogical(char c, QVariant* value) {
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        *value = true;
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        *value = false;
        return true;
    case '?':
    case ' ':
    case '\0':
        *value = QVariant();
        return true;
    default:
        return false;
    }
}

// Length of the UTF-8 sequence that starts at p (at most `left` bytes), 0 when it is not one
// (no overlong forms, no surrogates, nothing beyond U+10FFFF), -1 when it is the start of one
// that the end of the bytes cuts: writers that cut a text to its field by bytes leave that.
int Utf8Sequence(const unsigned char* p, qsizetype left) {
    const Utf8Lead lead = Utf8LeadByte(p[0]);
    if (lead.follow == 0)
        return 0;
    const int length = lead.follow + 1;
    for (int i = 1; i < length; ++i) {
        if (i >= left)
            return -1;
        if (p[i] < (i == 1 ? lead.low : 0x80) || p[i] > (i == 1 ? lead.high : 0xBF))
            return 0;
    }
    return length;
}

// Texts: trailing blanks go (some programs pad with NULs); an all-blank text is Null, as an
// empty column is. A UTF-8 character cut by the field's end goes too.
QVariant ReadText(const TableData& data, const char* p, int length) {
    while (length > 0 && IsBlank(p[length - 1]))
        --length;
    if (data.codes == CodePage::Utf8) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        for (int k = length - 1; k >= 0 && k >= length - 3; --k) {
            if (bytes[k] >= 0xC0) {
                if (Utf8Sequence(bytes + k, length - k) < 0)
                    length = k;
                break;
            }
        }
        while (length > 0 && IsBlank(p[length - 1]))
            --length;
    }
    if (length == 0)
        return QVariant();
    return DecodeCodePage(data.codes, QByteArrayView(p, length));
}

bool IsText(char type) {
    switch (type) {
    case 'N':
    case 'F':
    case 'D':
    case 'L':
    case 'M':
    case 'B':
    case 'G':
        return false;
    default:
        return true;
    }
}

// The value of a field of the record at `start`; false when the bytes are not a value of the
// field's type (only numbers, dates and logicals can be wrong), and then the value is Null.
bool ReadValue(const TableData& data, const DbfField& field, qsizetype start, QVariant* value) {
    const char* p = data.bytes.constData() + start + field.offset;
    switch (field.type) {
    case 'N':
    case 'F':
        return ReadNumber(p, field.length, value);
    case 'D':
        return ReadDate(p, value);
    case 'L':
        return ReadLogical(*p, value);
    case 'M':
    case 'B':
    case 'G':
        *value = QVariant();
        return true;
    default:
        *value = ReadText(data, p, field.length);
        return true;
    }
}

QVariant Value(const TableData& data, int field, qsizetype start) {
    QVariant value;
    // A value that is not one of its field's type ("12a" in a number, 30 February in a date)
    // reads as an empty field: one bad value does not make the other records unreadable.
    if (!ReadValue(data, data.fields[size_t(field)], start, &value))
        return QVariant();
    return value;
}

// ---- Code page of a table that names none

// The code page a .cpg file beside a table names ("UTF-8", "1252", "ANSI 1252", "CP850",
// "ISO-8859-1" ...); nothing when it names none this reader knows.
std::optional<CodePage> CodePageNamed(const QByteArray& cpg) {
    const QByteArray name = cpg.trimmed().toUpper();
    if (name.isEmpty())
        return std::nullopt;
    if (name.contains("UTF-8") || name.contains("UTF8"))
        return CodePage::Utf8;
    // Latin-1 is Windows-1252 but for the bytes 0x80..0x9F, which Latin-1 uses for nothing.
    if (name.contains("8859-1") || name.contains("88591") || name.contains("LATIN1") ||
        name.contains("LATIN-1"))
        return CodePage::Cp1252;
    QByteArray digits;
    for (const char c : name)
        if (IsDigit(c))
            digits += c;
    // The number as written: no page's number starts with 0 or has more than four digits.
    if (digits.isEmpty() || digits.size() > 4 || digits.startsWith('0'))
        return std::nullopt;
    return CodePageNumbered(digits.toInt());
}

// The letters and signs of Spanish beyond ASCII.
bool IsSpanish(char16_t c) {
    return QStringView(u"ÁÉÍÓÚÜÑáéíóúüñ¿¡ªº").contains(QChar(c));
}

// A table that names no code page and has no .cpg beside it: texts that are valid UTF-8 and
// hold at least one character beyond ASCII are UTF-8. Otherwise the bytes beyond ASCII are read
// both as CP850 and as Windows-1252, and the page in which more of them are Spanish letters
// (or ¿ ¡ ª º) wins; a tie, and a table with no such bytes, stay CP850.
CodePage GuessCodePage(const TableData& data) {
    using Spanish = std::array<bool, 128>;
    const auto spanishIn = [](CodePage page) {
        Spanish is{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char c = char(b);
            is[size_t(b - 0x80)] =
                IsSpanish(DecodeCodePage(page, QByteArrayView(&c, 1))[0].unicode());
        }
        return is;
    };
    static const Spanish in850 = spanishIn(CodePage::Cp850);
    static const Spanish in1252 = spanishIn(CodePage::Cp1252);

    bool utf8 = true;
    bool beyondAscii = false;
    qsizetype spanish850 = 0;
    qsizetype spanish1252 = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.bytes.constData());
    for (const qsizetype start : data.live) {
        for (const DbfField& field : data.fields) {
            if (!IsText(field.type))
                continue;
            const unsigned char* p = bytes + start + field.offset;
            for (qsizetype i = 0; i < field.length; ++i) {
                if (p[i] < 0x80)
                    continue;
                beyondAscii = true;
                spanish850 += in850[p[i] - 0x80];
                spanish1252 += in1252[p[i] - 0x80];
            }
            for (qsizetype i = 0; utf8 && i < field.length;) {
                const int length = p[i] < 0x80 ? 1 : Utf8Sequence(p + i, field.length - i);
                if (length < 0)
                    break; // a character cut by the field's end
                utf8 = length > 0;
                i += length;
            }
        }
    }
    if (!beyondAscii)
        return CodePage::Cp850;
    if (utf8)
        return CodePage::Utf8;
    return spanish1252 > spanish850 ? CodePage::Cp1252 : CodePage::Cp850;
}

int FieldIndexOf(const TableData& data, const QString& name) {
    return data.index.value(name.toLower(), -1);
}

int RequireField(const TableData& data, const QString& name) {
    const int i = FieldIndexOf(data, name);
    if (i < 0)
        throw DbfError(kDbfNoField, QStringLiteral("No se encuentra el campo '%1'").arg(name));
    return i;
}

std::vector<DbfField> ReadFields(const unsigned char* p, qsizetype headerLength,
                                 const QString& source) {
    std::vector<DbfField> fields;
    int offset = 1; // after the deletion flag
    for (qsizetype at = kHeaderSize;; at += kDescriptorSize) {
        // Each descriptor, and the end mark after the last one, must lie inside the header.
        if (at >= headerLength)
            Damaged(source, QStringLiteral("los descriptores de campo sobrepasan la cabecera"));
        if (p[at] == kFieldsEnd) {
            // Some writers pad the header after the end mark with NULs. Anything else there
            // is a record: the header's length reaches into the records, which would then be
            // read shifted.
            for (qsizetype pad = at + 1; pad < headerLength; ++pad)
                if (p[pad] != 0 && p[pad] != kFieldsEnd)
                    Damaged(source, QStringLiteral("la longitud de la cabecera (%1 bytes) pasa "
                                                   "del final de sus campos")
                                        .arg(headerLength));
            break;
        }
        if (at + kDescriptorSize > headerLength)
            Damaged(source, QStringLiteral("los descriptores de campo sobrepasan la cabecera"));
        const unsigned char* d = p + at;
        const int number = int(fields.size()) + 1;
        DbfField field;
        const char* name = reinterpret_cast<const char*>(d);
        field.name = Shown(name, int(std::find(name, name + 11, '\0') - name));
        field.type = char(d[11]);
        field.length = d[16];
        field.decimals = d[17];
        if (field.type == 'C') {
            // Texts longer than 255 keep the high byte of the length in the decimals.
            field.length += field.decimals * 256;
            field.decimals = 0;
        }
        if (field.name.isEmpty())
            Damaged(source, QStringLiteral("el campo %1 no tiene nombre").arg(number));
        if (field.length == 0)
            Damaged(source, QStringLiteral("el campo %1 tiene longitud 0").arg(field.name));
        if ((field.type == 'D' && field.length != 8) || (field.type == 'L' && field.length != 1))
            Damaged(source, QStringLiteral("el campo %1 de tipo %2 no puede medir %3")
                                .arg(field.name, QString(QChar(field.type)),
                                     QString::number(field.length)));
        field.offset = offset;
        offset += field.length;
        fields.push_back(field);
    }
    if (fields.empty())
        Damaged(source, QStringLiteral("la tabla no tiene campos"));
    return fields;
}

} // namespace

// ---- DbfRow

QVariant DbfRow::Field(const QString& name) const {
    return Value(*data_, RequireField(*data_, name), start_);
}

QVariant DbfRow::FieldAt(int index) const {
    if (index < 0 || index >= int(data_->fields.size()))
        throw DbfError(kDbfNoField, QStringLiteral("No existe el campo número %1").arg(index));
    return Value(*data_, index, start_);
}

QString DbfRow::Text(const QString& name) const {
    const QVariant v = Field(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Double:
        return NumStr(v.toDouble());
    case QMetaType::QDate:
        return FormatFecha(v.toDate());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
        return v.toString();
    }
}

double DbfRow::Num(const QString& name) const {
    const QVariant v = Field(name);
    switch (v.typeId()) {
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString:
        return Val(v.toString());
    default:
        return 0;
    }
}

int DbfRow::RecordNumber() const {
    return int((start_ - data_->headerLength) / data_->recordLength) + 1;
}

// ---- DbfRecordset

void DbfRecordset::MoveNext() {
    if (Eof())
        throw DbfError(kDbfNoCurrentRecord, QStringLiteral("No hay registro actual"));
    ++pos_;
}

DbfRow DbfRecordset::Row() const {
    if (Eof())
        throw DbfError(kDbfNoCurrentRecord, QStringLiteral("No hay registro actual"));
    return DbfRow(data_.get(), rows_[pos_]);
}

int DbfRecordset::FieldCount() const {
    return data_ ? int(data_->fields.size()) : 0;
}

QString DbfRecordset::FieldName(int index) const {
    if (index < 0 || index >= FieldCount())
        throw DbfError(kDbfNoField, QStringLiteral("No existe el campo número %1").arg(index));
    return data_->fields[size_t(index)].name;
}

// ---- DbfTable

namespace {

// The text of the .cpg file beside a table (articulo.cpg or ARTICULO.CPG for articulo.dbf), as
// shapefile tools write it; empty when there is none or it cannot be read.
QByteArray CpgBeside(const QFileInfo& table) {
    const QDir folder = table.absoluteDir();
    const QString base = table.completeBaseName();
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("cpg"), Qt::CaseInsensitive) != 0 ||
            file.completeBaseName().compare(base, Qt::CaseInsensitive) != 0)
            continue;
        QFile cpg(file.filePath());
        // A code page's name is a few characters; more is not a .cpg.
        if (cpg.open(QIODevice::ReadOnly))
            return cpg.read(64);
    }
    return QByteArray();
}

} // namespace

DbfTable DbfTable::Read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw DbfError(kDbfNoTable, QStringLiteral("No se encuentra el archivo '%1'").arg(path));
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw DbfError(kDbfCannotRead,
                       QStringLiteral("No se puede leer el archivo '%1'").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DbfError(kDbfCannotRead,
                       QStringLiteral("No se puede leer el archivo '%1'").arg(path));
    return FromBytes(bytes, path, CpgBeside(info));
}

DbfTable DbfTable::FromBytes(const QByteArray& bytes, const QString& source,
                             const QByteArray& cpg) {
    auto data = std::make_shared<TableData>();
    data->bytes = bytes;
    data->source = source;
    const auto* p = reinterpret_cast<const unsigned char*>(data->bytes.constData());
    const qsizetype size = data->bytes.size();

    if (size == 0)
        Damaged(source, QStringLiteral("el archivo está vacío"));
    if (!KnownVersion(p[0]))
        throw DbfError(
            kDbfNotDbase,
            QStringLiteral("El archivo '%1' no es una tabla dBase III (tipo 0x%2)")
                .arg(source, QStringLiteral("%1").arg(uint(p[0]), 2, 16, QChar(u'0')).toUpper()));
    if (size < kHeaderSize)
        Damaged(source, QStringLiteral("el archivo está cortado dentro de la cabecera"));

    const quint32 count = Le32(p + 4);
    data->headerLength = Le16(p + 8);
    data->recordLength = Le16(p + 10);
    data->codes = CodePageOf(p[29]);
    if (data->headerLength <= kHeaderSize || data->headerLength > size)
        Damaged(source, QStringLiteral("la longitud de la cabecera (%1) no es válida en un "
                                       "archivo de %2")
                            .arg(Cantidad(data->headerLength, QStringLiteral("byte"),
                                          QStringLiteral("bytes")))
                            .arg(Cantidad(size, QStringLiteral("byte"), QStringLiteral("bytes"))));

    data->fields = ReadFields(p, data->headerLength, source);
    const DbfField& last = data->fields.back();
    const qsizetype needed = qsizetype(last.offset) + last.length;
    if (data->recordLength != needed)
        Damaged(
            source,
            QStringLiteral("la longitud de registro (%1) no coincide con la de sus "
                           "campos (%2)")
                .arg(Cantidad(data->recordLength, QStringLiteral("byte"), QStringLiteral("bytes")))
                .arg(Cantidad(needed, QStringLiteral("byte"), QStringLiteral("bytes"))));
    for (int i = 0; i < int(data->fields.size()); ++i)
        data->index.insert(data->fields[size_t(i)].name.toLower(), i);

    // The records follow the header; a 0x1A end mark, or anything else, may follow them.
    const qsizetype present = (size - data->headerLength) / data->recordLength;
    if (quint64(count) > quint64(present))
        Damaged(source,
                QStringLiteral("anuncia %1 y el archivo solo contiene %2 (está cortado)")
                    .arg(Cantidad(count, QStringLiteral("registro"), QStringLiteral("registros")))
                    .arg(present));

    // Every record is checked now, so that reading one later never fails.
    data->live.reserve(count);
    for (quint32 r = 0; r < count; ++r) {
        const qsizetype start = data->headerLength + qsizetype(r) * data->recordLength;
        const char flag = data->bytes.constData()[start];
        if (flag == '*')
            continue;
        if (flag != ' ')
            Damaged(source, QStringLiteral("el registro %1 no empieza como un registro (la "
                                           "cabecera o la longitud de registro no es correcta)")
                                .arg(r + 1));
        data->live.push_back(start);
    }

    // The texts' code page: the one the header names; where it names none (as dBase III wrote
    // them, and as many writers of Windows and UTF-8 texts still do), the one the .cpg file
    // beside the table names, else the one the texts themselves show.
    if (p[29] == 0) {
        const std::optional<CodePage> named = CodePageNamed(cpg);
        data->codes = named ? *named : GuessCodePage(*data);
    }

    DbfTable table;
    table.data_ = std::move(data);
    return table;
}

DbfTable::DbfTable() : data_(std::make_shared<TableData>()) {}

int DbfTable::FieldCount() const {
    return int(data_->fields.size());
}

const DbfField& DbfTable::Field(int index) const {
    if (index < 0 || index >= FieldCount())
        throw DbfError(kDbfNoField, QStringLiteral("No existe el campo número %1").arg(index));
    return data_->fields[size_t(index)];
}

int DbfTable::FieldIndex(const QString& name) const {
    return FieldIndexOf(*data_, name);
}

int DbfTable::RecordCount() const {
    return int(data_->live.size());
}

CodePage DbfTable::Codes() const {
    return data_->codes;
}

DbfRecordset DbfTable::Select(const Condition& where, const QString& orderBy) const {
    const int key = orderBy.isEmpty() ? -1 : RequireField(*data_, orderBy);
    DbfRecordset result;
    result.data_ = data_;
    for (const qsizetype start : data_->live) {
        if (!where || where(DbfRow(data_.get(), start)))
            result.rows_.push_back(start);
    }
    if (key < 0)
        return result;

    struct Keyed {
        QVariant value;
        QByteArray text; // texts compare as UTF-8 in the Spanish order
        qsizetype start;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(result.rows_.size());
    for (const qsizetype start : result.rows_) {
        QVariant value = Value(*data_, key, start);
        QByteArray text =
            value.typeId() == QMetaType::QString ? value.toString().toUtf8() : QByteArray();
        keyed.push_back({std::move(value), std::move(text), start});
    }
    const auto before = [](const Keyed& a, const Keyed& b) {
        if (a.value.isNull() || b.value.isNull())
            return a.value.isNull() && !b.value.isNull();
        switch (a.value.typeId()) {
        case QMetaType::Double:
            return a.value.toDouble() < b.value.toDouble();
        case QMetaType::QDate:
            return a.value.toDate() < b.value.toDate();
        case QMetaType::Bool:
            return !a.value.toBool() && b.value.toBool();
        default:
            return EsCompare(a.text.constData(), int(a.text.size()), b.text.constData(),
                             int(b.text.size())) < 0;
        }
    };
    std::stable_sort(keyed.begin(), keyed.end(), before);
    for (size_t i = 0; i < keyed.size(); ++i)
        result.rows_[i] = keyed[i].start;
    return result;
}

// ---- DbfFolder

DbfFolder::DbfFolder(const QString& folder) : folder_(folder) {
    if (!QFileInfo(folder).isDir())
        throw DbfError(kDbfNoFolder,
                       QStringLiteral("No se encuentra la carpeta de datos '%1'").arg(folder));
}

namespace {

QFileInfoList TableFiles(const QString& folder) {
    QFileInfoList tables;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0)
            tables.append(file);
    }
    return tables;
}

} // namespace

DbfTable DbfFolder::Table(const QString& name) {
    if (!QFileInfo(folder_).isDir())
        throw DbfError(kDbfNoFolder,
                       QStringLiteral("No se encuentra la carpeta de datos '%1'").arg(folder_));
    QFileInfo found;
    for (const QFileInfo& file : TableFiles(folder_)) {
        const QString base = file.completeBaseName();
        if (base == name) {
            found = file;
            break;
        }
        if (found.filePath().isEmpty() && base.compare(name, Qt::CaseInsensitive) == 0)
            found = file;
    }
    if (found.filePath().isEmpty())
        throw DbfError(kDbfNoTable, QStringLiteral("No se encuentra la tabla '%1' en la carpeta "
                                                   "'%2'")
                                        .arg(name, folder_));

    return DbfTable::Read(found.filePath());
}

// ---- DbfWriter

QByteArray DbfWriter::Encode(const QString& text) const {
    return EncodeCodePage(CodePageOf(driver), text);
}

namespace {

void Put16(QByteArray& out, qsizetype at, int v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

void Put32(QByteArray& out, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray DbfWriter::Bytes() const {
    int recordLength = 1;
    for (const FieldSpec& f : fields)
        recordLength += f.length;
    const int headerLength = kHeaderSize + kDescriptorSize * int(fields.size()) + 1;
    QByteArray out(kHeaderSize, '\0');
    out[0] = char(version);
    if (updated.isValid()) {
        out[1] = char(updated.year() - 1900);
        out[2] = char(updated.month());
        out[3] = char(updated.day());
    }
    Put32(out, 4, quint32(rows.size()));
    Put16(out, 8, headerLength);
    Put16(out, 10, recordLength);
    out[29] = char(driver);
    for (const FieldSpec& f : fields) {
        QByteArray d(kDescriptorSize, '\0');
        d.replace(0, std::min<qsizetype>(f.name.size(), 10), f.name.left(10));
        d[11] = f.type;
        d[16] = char(f.length & 0xFF);
        // A text longer than 255 keeps the high byte of its length in the decimals.
        d[17] = char(f.type == 'C' ? f.length >> 8 : f.decimals);
        out += d;
    }
    out += char(kFieldsEnd);
    for (const Row& row : rows) {
        out += row.deleted ? '*' : ' ';
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldSpec& f = fields[i];
            QByteArray v = i < row.values.size() ? row.values[i] : QByteArray();
            v.truncate(f.length);
            const QByteArray pad(f.length - v.size(), ' ');
            out += (f.type == 'N' || f.type == 'F') ? pad + v : v + pad;
        }
    }
    if (endMark)
        out += char(0x1A);
    return out;
}

void WriteDbf(const QString& path, const DbfWriter& table) {
    try {
        WriteWholeFile(path, table.Bytes());
    } catch (const AppError& e) {
        throw DbfError(e.Number() == kEsEnlace ? kEsEnlace : kDbfCannotWrite, e.Description());
    }
}
