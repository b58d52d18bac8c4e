// The first sheet of an .xls: the compound document's "Workbook" (Excel 97-2003) or "Book"
// (Excel 5/95) stream, its workbook records (strings, formats, sheets) and the first sheet's
// cell records. Every offset, count and chain comes from the file and is checked before use;
// what does not add up is a damaged workbook.
#include "common/codepages.h"
#include "common/spreadsheet.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace {

// BIFF records and compound-document fields are both little-endian whatever the host, so each
// field is read through qFromLittleEndian rather than a plain load.
quint16 U16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

quint32 U32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// The eight bytes are put in host order first and then reinterpreted as an IEEE double; bit_cast
// avoids reading a char pointer as a double.
double F64(const char* p) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}

// ---- The compound document

constexpr quint32 kEndOfChain = 0xFFFFFFFE;

// The constructor checks the header, gathers the whole allocation table and loads the directory;
// Stream then walks the root's children by name, and Read follows the entry's chain through big
// sectors or, for a stream under the cutoff, through the mini stream built on first need. Only a
// reference to the bytes is kept, so the array must outlive the object.
class Compound {
public:
    Compound(const QByteArray& bytes, const QString& source) : bytes_(bytes), source_(source) {
        // The header is 512 bytes, and sector 0 starts right after it.
        if (bytes_.size() < 512)
            FailDamagedWorkbook(source_);
        const char* h = bytes_.constData();
        const quint16 shift = U16(h + 0x1E);
        const quint16 miniShift = U16(h + 0x20);
        // A shift of 9 or 12 gives 512- or 4096-byte sectors; the mini shift must be 6 because
        // Read cuts the mini stream into 64-byte pieces.
        if ((shift != 9 && shift != 12) || miniShift != 6)
            FailDamagedWorkbook(source_);
        sector_ = 1 << shift;
        miniCutoff_ = U32(h + 0x38);
        // Rounds up so that a final partial sector still counts: 512 + 1000 bytes with 512-byte
        // sectors gives (1000 + 511) / 512 = 2 sectors.
        sectors_ = static_cast<quint32>((bytes_.size() - 512 + sector_ - 1) / sector_);

        // The allocation table, from the sectors the header and the extra index sectors list.
        const quint32 fatCount = U32(h + 0x2C);
        // Every table sector has to be a sector of the file, so a larger count cannot be right;
        // this also bounds the loops that follow.
        if (fatCount > sectors_)
            FailDamagedWorkbook(source_);
        std::vector<quint32> fatSectors;
        // The header lists at most 109 table sectors from 0x4C; any more come from the chain of
        // index sectors that starts at 0x44.
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(U32(h + 0x4C + 4 * i));
        quint32 index = U32(h + 0x44);
        // Remembering each index sector ends a chain that loops back on itself.
        std::set<quint32> seen;
        // The last entry of an index sector links to the next one, so 512-byte sectors hold 127
        // table sectors and one link.
        const int perSector = sector_ / 4 - 1;
        while (fatSectors.size() < fatCount) {
            if (index >= sectors_ || !seen.insert(index).second)
                FailDamagedWorkbook(source_);
            const char* s = Sector(index);
            for (int i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(U32(s + 4 * i));
            index = U32(s + 4 * perSector);
        }
        // One 32-bit entry per sector, sector_ / 4 entries per table sector.
        fat_.reserve(static_cast<size_t>(fatCount) * (sector_ / 4));
        for (quint32 s : fatSectors) {
            if (s >= sectors_)
                FailDamagedWorkbook(source_);
            const char* p = Sector(s);
            for (int i = 0; i < sector_ / 4; ++i)
                fat_.push_back(U32(p + 4 * i));
        }
        // The directory's chain has no stated length, so it is read as whole sectors.
        directory_ = Chain(
            U32(h + 0x30), fat_, sector_, [this](quint32 s) { return Sector(s); }, sectors_);
        // The root entry, Entry(0), is read without a further check, so at least one 128-byte
        // entry must be present.
        if (directory_.size() < 128)
            FailDamagedWorkbook(source_);
        // This start is used only when Read first needs the mini stream.
        miniFatStart_ = U32(h + 0x3C);
    }

    // The stream of that name among the root's entries (names compared without case); none
    // when there is no such stream.
    std::optional<QByteArray> Stream(const QString& name) {
        // directory_ is a whole number of sectors, and each sector is a multiple of 128 bytes, so
        // the division leaves nothing over.
        const qsizetype entries = directory_.size() / 128;
        // The root's children are a tree of siblings; each entry is visited once.
        std::vector<quint32> pending{U32(Entry(0) + 0x4C)};
        std::set<quint32> seen;
        while (!pending.empty()) {
            const quint32 id = pending.back();
            pending.pop_back();
            // The seen set makes a cyclic sibling tree end, with each id handled once.
            if (id >= static_cast<quint32>(entries) || !seen.insert(id).second)
                continue;
            const char* e = Entry(id);
            pending.push_back(U32(e + 0x44));
            pending.push_back(U32(e + 0x48));
            const quint16 nameBytes = U16(e + 0x40);
            // Only type 2 entries are streams. The name length counts the closing UTF-16 null, so
            // "Workbook" is 18 bytes and 18 / 2 - 1 = 8 characters.
            if (e[0x42] != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString entryName =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(e), nameBytes / 2 - 1);
            // The first entry with a matching name is the one returned.
            if (entryName.compare(name, Qt::CaseInsensitive) == 0)
                return Read(e);
        }
        return std::nullopt;
    }

private:
    const char* Sector(quint32 index) const {
        // Worked in qint64, so index * sector_ cannot overflow 32 bits.
        const qint64 offset = 512 + qint64(index) * sector_;
        if (offset + sector_ > bytes_.size()) {
            // The last sector may be cut short in the file: read as zeros past its end.
            tail_ = bytes_.mid(offset).leftJustified(sector_, '\0', true);
            return tail_.constData();
        }
        return bytes_.constData() + offset;
    }
    // This does no bounds check of its own; Stream tests the id against the entry count first.
    const char* Entry(quint32 id) const { return directory_.constData() + 128 * qint64(id); }

    // Generic over the table and the sector source, so the same walk serves 512- or 4096-byte
    // sectors and the mini stream's 64-byte pieces.
    template <typename SectorOf>
    QByteArray Chain(quint32 start, const std::vector<quint32>& table, int size, SectorOf sector,
                     quint32 count, qint64 want = -1) const {
        QByteArray out;
        quint32 s = start;
        quint32 steps = 0;
        // Stops at the end of the chain, or as soon as want bytes are gathered, so a chain longer
        // than its stream is not followed further.
        while (s != kEndOfChain && (want < 0 || out.size() < want)) {
            // A real chain cannot take more steps than there are sectors, so steps > count catches
            // a cycle.
            if (s >= count || s >= table.size() || ++steps > count)
                FailDamagedWorkbook(source_);
            out.append(sector(s), size);
            s = table[s];
        }
        // The chain must cover the stated size, and the slack of its last sector is cut off: a
        // 700-byte stream in 512-byte sectors takes two sectors, 1024 bytes, which are truncated
        // to 700.
        if (want >= 0) {
            if (out.size() < want)
                FailDamagedWorkbook(source_);
            out.truncate(want);
        }
        return out;
    }

    QByteArray Read(const char* entry) {
        // The entry gives the start sector at 0x74 and the size at 0x78.
        const quint32 start = U32(entry + 0x74);
        const quint64 size = U32(entry + 0x78); // the high half is unused by these files
        // A stream cannot be larger than the file that holds it; this bounds want before anything
        // is allocated.
        if (size > static_cast<quint64>(bytes_.size()))
            FailDamagedWorkbook(source_);
        const qint64 want = static_cast<qint64>(size);
        // Streams at or above the header's cutoff live in big sectors; smaller ones live in the
        // mini stream.
        if (size >= miniCutoff_)
            return Chain(
                start, fat_, sector_, [this](quint32 s) { return Sector(s); }, sectors_, want);
        // A small stream lives in the root's mini stream, in 64-byte pieces.
        if (mini_.isEmpty()) {
            const char* root = Entry(0);
            const quint32 rootSize = U32(root + 0x78);
            if (rootSize > static_cast<quint64>(bytes_.size()))
                FailDamagedWorkbook(source_);
            // The mini stream is the root entry's own chain in big sectors, cut to the root's
            // stated size.
            mini_ = Chain(
                U32(root + 0x74), fat_, sector_, [this](quint32 s) { return Sector(s); }, sectors_,
                rootSize);
            // The mini table has no stated length here, so every 4-byte entry of its whole sectors
            // is taken.
            const QByteArray table = Chain(
                miniFatStart_, fat_, sector_, [this](quint32 s) { return Sector(s); }, sectors_);
            for (qsizetype i = 0; i + 4 <= table.size(); i += 4)
                miniFat_.push_back(U32(table.constData() + i));
        }
        // Only whole 64-byte pieces count; Chain rejects a piece index at or past this count.
        const quint32 pieces = static_cast<quint32>(mini_.size() / 64);
        return Chain(
            start, miniFat_, 64, [this](quint32 s) { return mini_.constData() + 64 * qint64(s); },
            pieces, want);
    }

    // A reference, not a copy: ReadFirstSheetXls keeps the array alive while the Compound is in
    // use.
    const QByteArray& bytes_;
    QString source_;
    int sector_ = 512;
    quint32 miniCutoff_ = 4096;
    quint32 sectors_ = 0;
    quint32 miniFatStart_ = kEndOfChain;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray directory_;
    QByteArray mini_;
    // Mutable so that the const Sector can pad a short last sector.
    mutable QByteArray tail_;
};

// ---- Records

constexpr quint16 kFormula = 0x0006;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kString = 0x0207;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kBof = 0x0809;
// Excel 5's format record, and its cell records of the older kind some writers still use.
constexpr quint16 kFormat5 = 0x001E;

struct Record {
    quint16 type = 0;
    // The data offset, already past the record's 4-byte header of type and size.
    qint64 offset = 0; // of its data in the stream
    quint16 size = 0;
};

// The records of the stream, one after the other from an offset; a record that runs past the
// stream's end is damage.
class Records {
public:
    Records(const QByteArray& stream, const QString& source) : s_(stream), source_(source) {}
    // An offset equal to the stream's size is accepted; Next then simply finds no record.
    void Seek(qint64 offset) {
        if (offset < 0 || offset > s_.size())
            FailDamagedWorkbook(source_);
        next_ = offset;
    }
    bool Next(Record& r) {
        // Fewer than four bytes left is a clean end; only a header whose size overruns the stream
        // is damage.
        if (next_ + 4 > s_.size())
            return false;
        r.type = U16(s_.constData() + next_);
        r.size = U16(s_.constData() + next_ + 2);
        r.offset = next_ + 4;
        if (r.offset + r.size > s_.size())
            FailDamagedWorkbook(source_);
        next_ = r.offset + r.size;
        return true;
    }
    // The CONTINUE records right after the current one.
    std::vector<Record> Continues() {
        // Reads ahead, then rewinds to just after the last CONTINUE, so the next call to Next gets
        // the first record of another type; with no CONTINUE at all, the position is unchanged.
        std::vector<Record> more;
        Record r;
        qint64 save = next_;
        while (Next(r) && r.type == kContinue) {
            more.push_back(r);
            save = next_;
        }
        next_ = save;
        return more;
    }
    const char* Data(const Record& r) const { return s_.constData() + r.offset; }

private:
    const QByteArray& s_;
    QString source_;
    qint64 next_ = 0;
};

// Reads across a record and its CONTINUE records. A text's characters that go on in the next
// record start it with a new flags byte (8-bit or 16-bit characters); anything else just goes on.
class Pieces {
public:
    Pieces(const Records& records, Record first, std::vector<Record> more, const QString& source)
        : records_(records), source_(source) {
        // The parts are kept in stream order; part_ and at_ form a cursor into the current part.
        parts_.push_back(first);
        parts_.insert(parts_.end(), more.begin(), more.end());
    }
    bool AtEnd() {
        // Exhausted parts, empty ones included, are stepped over here, so at_ is 0 afterwards
        // exactly when a new part has just begun.
        while (part_ < parts_.size() && at_ >= parts_[part_].size) {
            ++part_;
            at_ = 0;
        }
        return part_ >= parts_.size();
    }
    quint8 Byte() {
        if (AtEnd())
            FailDamagedWorkbook(source_);
        return static_cast<quint8>(records_.Data(parts_[part_])[at_++]);
    }
    quint16 Word() { return static_cast<quint16>(Byte() | (Byte() << 8)); }
    quint32 Dword() { return static_cast<quint32>(Word()) | (static_cast<quint32>(Word()) << 16); }
    // Crosses record boundaries without looking for flags bytes; it is used for the run and
    // extension data that follow a text.
    void Skip(quint32 bytes) {
        while (bytes > 0) {
            if (AtEnd())
                FailDamagedWorkbook(source_);
            const quint32 step = std::min<quint32>(bytes, parts_[part_].size - at_);
            at_ += step;
            bytes -= step;
        }
    }
    // An Excel 97 string: its count of characters (a byte or a word), flags, characters. Keeps at
    // most `keep` characters; `cut` tells that there were more.
    QString Unicode(bool wordCount, int keep, bool& cut) {
        const quint32 count = wordCount ? Word() : Byte();
        // Flag 0x01 means 16-bit characters, 0x08 that a run count follows and 0x04 that an
        // extension size follows.
        quint8 flags = Byte();
        const quint32 runs = (flags & 0x08) ? Word() : 0;
        const quint32 extra = (flags & 0x04) ? Dword() : 0;
        QString text;
        text.reserve(static_cast<qsizetype>(std::min<quint32>(count, keep)));
        for (quint32 i = 0; i < count; ++i) {
            if (AtEnd())
                FailDamagedWorkbook(source_);
            // at_ can be 0 here only after AtEnd has moved into the next record, since the first
            // part already had its count and flags read.
            if (at_ == 0)
                flags = Byte(); // the characters go on in a CONTINUE record
            const char16_t c = (flags & 0x01) ? Word() : Byte();
            // Characters past keep are still consumed, so the cursor ends up on the run data; keep
            // only bounds the memory used.
            if (text.size() < keep)
                text += QChar(c);
        }
        cut = count > static_cast<quint32>(keep);
        // Each formatting run takes 4 bytes.
        Skip(runs * 4);
        Skip(extra);
        return text;
    }

private:
    const Records& records_;
    QString source_;
    std::vector<Record> parts_;
    size_t part_ = 0;
    quint16 at_ = 0;
};

bool InCell(const Record& r, quint16 bytes) {
    // True when the record holds at least that many bytes, so every fixed field read after it is
    // inside the record.
    return r.size >= bytes;
}

// An RK number: 30 bits of an integer or of a double's high half, possibly divided by 100.
double RkValue(quint32 rk) {
    double value;
    // Flag 0x02 marks an integer in the top 30 bits; the arithmetic shift of the signed value
    // keeps its sign. Flag 0x01 divides by 100: rk 0x196 (406) gives 406 >> 2 = 101, and 0x197
    // gives 101 / 100 = 1.01.
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<qint32>(rk) >> 2);
    } else {
        // Otherwise the 30 bits become the high half of a double whose low 32 bits are zero.
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorText(quint8 code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    // Any code not listed above shows as #N/A.
    default:
        return QStringLiteral("#N/A");
    }
}

SheetCell TextCell(QString text, bool cut) {
    SheetCell cell;
    cell.kind = SheetCell::Text;
    cell.text = std::move(text);
    // cut records that the file's text was longer than what was kept.
    cell.cut = cut;
    return cell;
}

// Read runs two passes over one stream: ReadGlobals reads the globals from its start (code page,
// date mode, formats, the XF table, the shared strings and the first sheet's offset), then
// ReadSheet seeks to that offset and turns cell records into cells. The order is required, since
// cell formats and shared-string indexes refer to what the globals collected.
class XlsReader {
public:
    XlsReader(const QByteArray& stream, const QString& source, const SpreadsheetLimits& limits)
        : records_(stream, source), source_(source), limits_(limits) {}

    FirstSheet Read() {
        ReadGlobals();
        FirstSheet sheet;
        sheet.SetSource(source_);
        ReadSheet(sheet);
        return sheet;
    }

private:
    // A text of Excel 5, in the workbook's code page.
    QString Bytes(const char* p, qsizetype n, bool& cut) {
        // A text longer than maxCellChars is flagged as cut, and only its first maxCellChars bytes
        // are decoded.
        cut = n > limits_.maxCellChars;
        const QByteArrayView raw(p, std::min<qsizetype>(n, limits_.maxCellChars));
        // Unnamed or another one: the Western code page these workbooks are mostly written in.
        return DecodeCodePage(CodePageNumbered(codePage_).value_or(CodePage::Cp1252), raw);
    }

    void ReadGlobals() {
        Record r;
        // The stream must open with a BOF whose first word is the version: 0x0600 selects the
        // Excel 97 forms, 0x0500 the Excel 5 ones, and any other value is damage.
        if (!records_.Next(r) || r.type != kBof || r.size < 4)
            FailDamagedWorkbook(source_);
        const quint16 version = U16(records_.Data(r));
        if (version == 0x0600)
            biff8_ = true;
        else if (version != 0x0500)
            FailDamagedWorkbook(source_);
        // The globals end at their EOF, or at the end of the stream when no EOF comes.
        while (records_.Next(r) && r.type != kEof) {
            const char* d = records_.Data(r);
            switch (r.type) {
            // A workbook with this record gets its own failure rather than the damaged-workbook
            // one.
            case kFilePass:
                FailWorkbook(kHojaProtegida,
                             QStringLiteral("El libro %1 está protegido con contraseña")
                                 .arg(WorkbookNamed(source_)));
            case kCodePage:
                if (r.size >= 2)
                    codePage_ = U16(d);
                break;
            case kDateMode:
                // Kept for every NumberCell, so that date serials are counted from the right base.
                if (r.size >= 2)
                    date1904_ = U16(d) == 1;
                break;
            case kFormat:
            case kFormat5:
                ReadFormat(r);
                break;
            case kXf:
                if (r.size < 4)
                    FailDamagedWorkbook(source_);
                // XF entries are kept in record order, so the XF index a cell gives is its
                // position in this vector; the format id is the word at offset 2.
                xfFormats_.push_back(U16(d + 2));
                break;
            case kBoundSheet:
                if (r.size < 6)
                    FailDamagedWorkbook(source_);
                // Only the first BOUNDSHEET counts, and its first dword is the offset of that
                // sheet's BOF in the stream; a qint64 holds the full 32-bit offset with -1 still
                // meaning none.
                if (firstSheet_ < 0)
                    firstSheet_ = U32(d);
                break;
            case kSst:
                ReadStrings(r);
                break;
            default:
                break;
            }
        }
        if (firstSheet_ < 0)
            FailWorkbook(
                kHojaSinHojas,
                QStringLiteral("El libro %1 no tiene ninguna hoja").arg(WorkbookNamed(source_)));
    }

    void ReadFormat(const Record& r) {
        // A FORMAT record is read on its own, without any CONTINUE records.
        Pieces p(records_, r, {}, source_);
        const quint16 id = p.Word();
        bool cut = false;
        QString code;
        // Excel 97 stores the code as a string with a 16-bit count; Excel 5 stores a count byte
        // and code-page bytes from offset 3, after the 2-byte id and that byte.
        if (biff8_) {
            code = p.Unicode(true, 255, cut);
        } else {
            const quint8 n = p.Byte();
            if (r.size < 3 + n)
                FailDamagedWorkbook(source_);
            code = Bytes(records_.Data(r) + 3, n, cut);
        }
        // A later FORMAT with the same id replaces the earlier one.
        formats_[id] = ShownByCode(code);
    }

    void ReadStrings(const Record& r) {
        // The table may go on through CONTINUE records; its first four bytes, the total count, are
        // skipped before the unique count.
        Pieces p(records_, r, records_.Continues(), source_);
        p.Skip(4);
        const quint32 unique = p.Dword();
        // Each string takes three bytes at least: a count above what the records hold is a lie.
        for (quint32 i = 0; i < unique && !p.AtEnd(); ++i) {
            bool cut = false;
            QString text = p.Unicode(true, limits_.maxCellChars, cut);
            // Strings are stored in file order, so a LABELSST index is a position in strings_.
            strings_.push_back(TextCell(std::move(text), cut));
        }
    }

    NumberShown Shown(quint16 xf) const {
        // An XF index past the table shows as a plain number; otherwise a custom format of that id
        // wins over the built-in one.
        if (xf >= xfFormats_.size())
            return NumberShown::Number;
        const quint16 id = xfFormats_[xf];
        const auto custom = formats_.find(id);
        return custom != formats_.end() ? custom->second : ShownByBuiltIn(id);
    }

    void Put(FirstSheet& sheet, quint16 row, quint16 column, SheetCell cell) {
        // Row and column are 0-based in the file and 1-based in the sheet. A row past the limit
        // marks the sheet truncated at the limit, while a column past the limit is just dropped.
        if (row >= static_cast<quint32>(limits_.maxRows)) {
            sheet.SetTruncated(limits_.maxRows);
            return;
        }
        if (column >= limits_.maxColumns)
            return;
        sheet.Set(row + 1, column + 1, std::move(cell));
    }

    void ReadSheet(FirstSheet& sheet) {
        // Seek rejects an offset past the stream, and the record found there must be a BOF.
        records_.Seek(firstSheet_);
        Record r;
        if (!records_.Next(r) || r.type != kBof)
            FailDamagedWorkbook(source_);
        // A formula whose text result follows in the next STRING record.
        // The empty text is also what a writer that calculates nothing leaves as every result:
        // when no formula of the sheet holds anything else, none was ever calculated.
        bool calculated = false;
        // Formulas whose result was the empty text, revisited once the whole sheet has been read.
        std::vector<std::pair<quint16, quint16>> emptyResults;
        // An int, so that -1 can mean no formula is waiting, beside any 16-bit row.
        int pendingRow = -1; // none
        quint16 pendingColumn = 0;
        while (records_.Next(r) && r.type != kEof) {
            const char* d = records_.Data(r);
            // A BOF inside the sheet opens a chart's records; they are skipped up to their EOF so
            // none of their cells mix into the sheet.
            if (r.type == kBof) {
                // An embedded chart's records, up to their own end.
                Record inner;
                while (records_.Next(inner) && inner.type != kEof) {
                }
                continue;
            }
            // Another cell: a text result not given by now never comes.
            if (r.type == kFormula || r.type == kNumber || r.type == kRk || r.type == kMulRk ||
                r.type == kLabelSst || r.type == kLabel || r.type == kRString || r.type == kBoolErr)
                pendingRow = -1;
            switch (r.type) {
            case kNumber:
                // Row, column and XF are at 0, 2 and 4, and the double is at 6, so 14 bytes are
                // needed.
                if (!InCell(r, 14))
                    FailDamagedWorkbook(source_);
                Put(sheet, U16(d), U16(d + 2),
                    NumberCell(F64(d + 6), Shown(U16(d + 4)), date1904_));
                break;
            case kRk:
                if (!InCell(r, 10))
                    FailDamagedWorkbook(source_);
                Put(sheet, U16(d), U16(d + 2),
                    NumberCell(RkValue(U32(d + 6)), Shown(U16(d + 4)), date1904_));
                break;
            case kMulRk: {
                // Four bytes of row and first column, then 6-byte entries of an XF word and an RK
                // dword, then a 2-byte last column: a size of 24 gives (24 - 6) / 6 = 3 cells, in
                // columns first to first + 2.
                if (r.size < 6 || (r.size - 6) % 6 != 0)
                    FailDamagedWorkbook(source_);
                const quint16 row = U16(d);
                const quint16 first = U16(d + 2);
                const int count = (r.size - 6) / 6;
                for (int i = 0; i < count; ++i) {
                    const char* c = d + 4 + 6 * i;
                    Put(sheet, row, static_cast<quint16>(first + i),
                        NumberCell(RkValue(U32(c + 2)), Shown(U16(c)), date1904_));
                }
                break;
            }
            case kLabelSst: {
                if (!InCell(r, 10))
                    FailDamagedWorkbook(source_);
                // An index past the strings the SST gave is damage; the stored cell is copied into
                // place.
                const quint32 index = U32(d + 6);
                if (index >= strings_.size())
                    FailDamagedWorkbook(source_);
                Put(sheet, U16(d), U16(d + 2), strings_[index]);
                break;
            }
            case kLabel:
            case kRString: {
                if (!InCell(r, 8))
                    FailDamagedWorkbook(source_);
                bool cut = false;
                QString text;
                // Excel 97 keeps a Unicode string at offset 6 that may go on through CONTINUE
                // records; Excel 5 has a count word at 6 and the bytes from 8. Any rich-text runs
                // of an RSTRING are skipped.
                if (biff8_) {
                    Pieces p(records_, r, records_.Continues(), source_);
                    p.Skip(6);
                    text = p.Unicode(true, limits_.maxCellChars, cut);
                } else {
                    const quint16 n = U16(d + 6);
                    if (r.size < 8 + n)
                        FailDamagedWorkbook(source_);
                    text = Bytes(d + 8, n, cut);
                }
                Put(sheet, U16(d), U16(d + 2), TextCell(std::move(text), cut));
                break;
            }
            case kBoolErr:
                if (!InCell(r, 8))
                    FailDamagedWorkbook(source_);
                // Byte 6 holds the value and byte 7 tells whether it is an error code rather than
                // a boolean.
                Put(sheet, U16(d), U16(d + 2),
                    d[7] ? TextCell(ErrorText(static_cast<quint8>(d[6])), false)
                         : BooleanCell(d[6] != 0));
                break;
            case kFormula: {
                if (!InCell(r, 20))
                    FailDamagedWorkbook(source_);
                const quint16 row = U16(d);
                const quint16 column = U16(d + 2);
                // An 8-byte result at offset 6: when its last word is 0xFFFF, its first byte gives
                // the kind of result, and otherwise the eight bytes are a double.
                const char* result = d + 6;
                const quint8 kind = static_cast<quint8>(result[0]);
                // Any numeric result, and any kind other than the empty text, shows that the sheet
                // was calculated.
                if (U16(result + 6) != 0xFFFF || kind != 3)
                    calculated = true;
                if (U16(result + 6) != 0xFFFF) {
                    Put(sheet, row, column, NumberCell(F64(result), Shown(U16(d + 4)), date1904_));
                    break;
                }
                switch (kind) {
                case 0: // the text follows in a STRING record
                    pendingRow = row;
                    pendingColumn = column;
                    // Until it comes the cell holds no result.
                    Put(sheet, row, column, SheetCell{SheetCell::Unsaved, {}, 0, false});
                    break;
                case 1:
                    Put(sheet, row, column, BooleanCell(result[2] != 0));
                    break;
                case 2:
                    Put(sheet, row, column,
                        TextCell(ErrorText(static_cast<quint8>(result[2])), false));
                    break;
                case 3:
                    Put(sheet, row, column, TextCell(QString(), false));
                    emptyResults.emplace_back(row, column);
                    break;
                default:
                    Put(sheet, row, column, SheetCell{SheetCell::Unsaved, {}, 0, false});
                    break;
                }
                break;
            }
            case kString: {
                // A STRING record that follows no formula waiting for text is ignored.
                if (pendingRow < 0)
                    break;
                bool cut = false;
                QString text;
                if (biff8_) {
                    // Here the Excel 97 string starts at once, with no row or column fields before
                    // it; Excel 5 has a count word and then the bytes.
                    Pieces p(records_, r, records_.Continues(), source_);
                    text = p.Unicode(true, limits_.maxCellChars, cut);
                } else {
                    if (r.size < 2 || r.size < 2 + U16(d))
                        FailDamagedWorkbook(source_);
                    text = Bytes(d + 2, U16(d), cut);
                }
                Put(sheet, static_cast<quint16>(pendingRow), pendingColumn,
                    TextCell(std::move(text), cut));
                pendingRow = -1;
                break;
            }
            default:
                break;
            }
        }
        // When no formula of the sheet gave a number, boolean, error or text to follow, every
        // empty result becomes Unsaved. A sheet whose only formulas give empty text turns them all
        // into Unsaved, while a single numeric formula anywhere keeps them as empty texts.
        if (!calculated)
            for (const auto& [row, column] : emptyResults)
                Put(sheet, row, column, SheetCell{SheetCell::Unsaved, {}, 0, false});
    }

    // Holds a reference to the stream, which must outlive the reader.
    Records records_;
    QString source_;
    SpreadsheetLimits limits_;
    bool biff8_ = false;
    bool date1904_ = false;
    quint16 codePage_ = 0;
    // -1 until the first BOUNDSHEET record is seen.
    qint64 firstSheet_ = -1;
    std::vector<quint16> xfFormats_;
    // Custom formats by id from the FORMAT records; any other id falls back to ShownByBuiltIn.
    std::map<quint16, NumberShown> formats_;
    std::vector<SheetCell> strings_;
};

} // namespace

FirstSheet ReadFirstSheetXls(const QByteArray& bytes, const QString& source,
                             const SpreadsheetLimits& limits) {
    // The size is checked before any parsing starts.
    if (bytes.size() > limits.maxBytes)
        FailWorkbookTooBig(source, limits);
    Compound compound(bytes, source);
    // The Excel 97 stream name is tried first and the Excel 5 one second, each compared without
    // case.
    std::optional<QByteArray> stream = compound.Stream(QStringLiteral("Workbook"));
    if (!stream)
        stream = compound.Stream(QStringLiteral("Book"));
    if (!stream)
        FailDamagedWorkbook(source);
    // The reader's reference into *stream stays valid because stream lives until the function
    // returns.
    return XlsReader(*stream, source, limits).Read();
}
