/*
 * Reads the first worksheet of an Excel workbook into a FirstSheet grid of cells. ReadFirstSheet
 * looks at the file's first bytes: a zip package goes through ReadXlsx, a compound file goes to
 * ReadXlsInChild once its size is checked, and anything else is refused. ReadXlsx finds the
 * workbook part through the package relationships, learns the first sheet's id, the date system
 * and the recalculation flag from it, and reads the styles. It then streams the sheet with Part,
 * records shared-string cells as pending, and fills them in one pass over the shared strings part.
 * Every failure ends in FailWorkbook, which throws a SpreadsheetError with a number and a Spanish
 * message naming the file.
 */
#include "common/spreadsheet.h"

#include "common/archive.h"
#include "common/values.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace {

// Leading bytes that tell the two formats apart: the zip one is matched as a prefix of the data,
// while the compound one must equal all eight bytes read from the file.
const QByteArray kZipSignature("PK\x03\x04", 4);
const QByteArray kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Column letters stop counting here: no sheet has more columns, and a crafted name must not
// overflow.
constexpr int kMaxColumnLetters = 16384;

// The zip layer's refusals said in terms of a workbook.
[[noreturn]] void FailArchive(const ArchiveError& e, const QString& source,
                              const SpreadsheetLimits& limits) {
    // Every branch calls a [[noreturn]] function, so no case falls into the next. Both zip size
    // refusals become the same "too big" error, quoting limits.maxBytes in whole MB. Any archive
    // error number not listed is reported as a damaged workbook.
    switch (e.Number()) {
    case kZipTooBig:
    case kZipTooMany:
        FailWorkbook(kHojaGrande,
                     QStringLiteral(
                         "El libro %1 es demasiado grande para importarlo (más de %2 MB de datos)")
                         .arg(WorkbookNamed(source))
                         .arg(limits.maxBytes >> 20));
    case kZipEncrypted:
        FailWorkbook(
            kHojaProtegida,
            QStringLiteral("El libro %1 está protegido con contraseña").arg(WorkbookNamed(source)));
    case kZipNotFound:
        FailWorkbook(kHojaNoExiste,
                     QStringLiteral("No se encuentra el fichero %1").arg(WorkbookNamed(source)));
    case kZipCannotRead:
        FailWorkbook(kHojaIlegible,
                     QStringLiteral("No se puede leer el fichero %1").arg(WorkbookNamed(source)));
    default:
        FailDamagedWorkbook(source);
    }
}

// ---- .xlsx

// An XML part with a reader that refuses what a workbook never holds.
class Part {
public:
    // The bytes are given to the XML reader a piece at a time, so that it never holds a decoded
    // copy of the whole part, and a long text reaches us in pieces.
    Part(const QByteArray& bytes, const QString& source) : bytes_(bytes), source_(source) {}
    // The next token; a document type declaration or broken XML ends the reading.
    QXmlStreamReader::TokenType Next() {
        // The reader starts empty. Each premature-end error with bytes still unread feeds one more
        // piece and tries again, so only a truly truncated part reaches the error checks below.
        for (;;) {
            const auto token = reader_.readNext();
            if (token == QXmlStreamReader::Invalid &&
                reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
                given_ < bytes_.size()) {
                // Pieces are at most kPiece bytes. For a 150 KiB part that means three feeds: 64,
                // 64 and 22 KiB.
                const qsizetype piece = std::min<qsizetype>(kPiece, bytes_.size() - given_);
                reader_.addData(bytes_.mid(given_, piece));
                given_ += piece;
                continue;
            }
            // A DTD or an entity reference is refused even when well formed, as is any other
            // reader error. All of them throw the damaged-workbook error rather than returning a
            // token.
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference ||
                (token == QXmlStreamReader::Invalid &&
                 reader_.error() != QXmlStreamReader::NoError))
                FailDamagedWorkbook(source_);
            return token;
        }
    }
    // The reader alone may report its end while bytes remain unfed, so both conditions are needed
    // before a caller's loop stops.
    bool AtEnd() const { return reader_.atEnd() && given_ >= bytes_.size(); }
    QStringView Name() const { return reader_.name(); }
    QXmlStreamAttributes Attributes() const { return reader_.attributes(); }
    // The text of the element just started, up to its end; elements inside are read through.
    // Keeps at most `keep` characters (`cut` tells there were more): a text is never held
    // whole, however long the workbook makes it.
    QString ElementText(qsizetype keep, bool& cut) {
        // Depth starts at 1 for the element already started and drops to 0 at its own end tag, so
        // the call always leaves the reader just past that element.
        QString text;
        int depth = 1;
        while (depth > 0) {
            switch (Next()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                // Only text directly inside the element is kept; text of nested elements is read
                // and discarded.
                if (depth == 1) {
                    const QStringView more = reader_.text();
                    // cut is only ever set, never cleared, so the caller must pass it in as false.
                    // With keep 10, a 6-character piece followed by a 7-character one keeps 10
                    // characters and sets cut.
                    if (text.size() + more.size() > keep)
                        cut = true;
                    text += more.left(std::max<qsizetype>(0, keep - text.size()));
                }
                break;
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                FailDamagedWorkbook(source_);
            default:
                break;
            }
        }
        return text;
    }
    // The text of a string item (a shared string or an inline string) just started: its own
    // texts and those of its runs, without the phonetic guides; at most `keep` characters.
    QString StringItem(qsizetype keep, bool& cut) {
        QString text;
        int depth = 1;
        // Counts open phonetic elements, so a <t> nested inside rPh is skipped.
        int phonetic = 0;
        while (depth > 0) {
            switch (Next()) {
            case QXmlStreamReader::StartElement:
                if (Name() == u"rPh" || Name() == u"phoneticPr") {
                    ++phonetic;
                    ++depth;
                } else if (Name() == u"t" && phonetic == 0) {
                    // ElementText consumes the <t> element's own end tag, which is why depth is
                    // not raised here. It is given only the budget still left, and appends to the
                    // runs read so far.
                    text += ElementText(std::max<qsizetype>(0, keep - text.size()), cut);
                } else {
                    ++depth;
                }
                break;
            case QXmlStreamReader::EndElement:
                if (Name() == u"rPh" || Name() == u"phoneticPr")
                    --phonetic;
                --depth;
                break;
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                FailDamagedWorkbook(source_);
            default:
                break;
            }
        }
        return text;
    }

private:
    // 64 << 10 = 65536 bytes per piece.
    static constexpr qsizetype kPiece = 64 << 10;
    // Only a reference is held, so the byte array must outlive the Part. Every caller in this
    // document keeps it alive for the whole read.
    const QByteArray& bytes_;
    qsizetype given_ = 0;
    QXmlStreamReader reader_;
    QString source_;
};

// "_x000D_" and the like: characters an XML text cannot hold, escaped by the workbook's writer.
QString Unescaped(const QString& text) {
    // Text with no "_x" anywhere is returned as it came, without building a copy.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs an underscore, 'x', four characters and a closing underscore at i + 6.
        // In "a_x000D_b" the escape at index 1 ends at index 7, so it is undone.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            // The four characters are read as hexadecimal; "000D" gives 13. Characters that are
            // not hex make ok false, and the underscore is copied literally.
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct Relationship {
    QString type;
    QString target;
};

// "xl/worksheets/sheet1.xml" gives "xl/worksheets/". A part with no slash, such as the empty
// package root, gives an empty folder.
QString Folder(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship's target as a path inside the package.
QString Resolve(const QString& folder, const QString& target) {
    // A target starting with '/' counts from the package root; any other is relative to the
    // folder. From folder "xl/", "worksheets/s.xml" gives "xl/worksheets/s.xml", and
    // "../docProps/a.xml" gives "docProps/a.xml".
    QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString& p : path.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            // A ".." at the root is dropped instead of climbing out, so the result never starts
            // above the package.
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p;
    }
    return parts.join(u'/');
}

QString RelationshipsOf(const QString& part) {
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty part, with slash -1, gives
    // "_rels/.rels", the package's own relationships.
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

class Package {
public:
    Package(const ZipArchive& zip, const QString& source, const SpreadsheetLimits& limits)
        : zip_(zip), source_(source), limits_(limits) {}

    // A missing entry or an empty path gives nullopt so callers can choose their own error. Read
    // errors from the archive are turned into workbook errors by FailArchive.
    std::optional<QByteArray> Read(const QString& path) const {
        if (path.isEmpty() || zip_.Find(path) < 0)
            return std::nullopt;
        try {
            return zip_.Read(path);
        } catch (const ArchiveError& e) {
            FailArchive(e, source_, limits_);
        }
    }

    // The relationships of a part, by id; none when the part has none.
    std::map<QString, Relationship> Relationships(const QString& part) const {
        std::map<QString, Relationship> rels;
        const std::optional<QByteArray> bytes = Read(RelationshipsOf(part));
        if (!bytes)
            return rels;
        const QString folder = Folder(part);
        Part xml(*bytes, source_);
        while (!xml.AtEnd()) {
            if (xml.Next() != QXmlStreamReader::StartElement || xml.Name() != u"Relationship")
                continue;
            const QXmlStreamAttributes a = xml.Attributes();
            // External targets are not parts of the package and are left out of the map.
            if (a.value(QLatin1String("TargetMode")) == u"External")
                continue;
            // If two relationships share an id, the later one replaces the earlier.
            rels[a.value(QLatin1String("Id")).toString()] = {
                a.value(QLatin1String("Type")).toString(),
                Resolve(folder, a.value(QLatin1String("Target")).toString())};
        }
        return rels;
    }

    const QString& Source() const { return source_; }

private:
    ZipArchive zip_;
    QString source_;
    SpreadsheetLimits limits_;
};

bool IsType(const Relationship& r, const char* kind) {
    // Compares only what follows the last '/' of the type URI, so the same suffix matches under
    // any namespace prefix.
    return r.type.endsWith(QLatin1Char('/') + QLatin1String(kind));
}

// The workbook part: the package's office document, or where writers put it.
QString WorkbookPath(const Package& package) {
    // The empty part name asks for the package root's relationships.
    for (const auto& [id, rel] : package.Relationships(QString()))
        if (IsType(rel, "officeDocument"))
            return rel.target;
    return QStringLiteral("xl/workbook.xml");
}

// What the workbook part says about reading its first sheet.
struct WorkbookFacts {
    QString firstSheetId; // the relationship id of the first sheet
    bool date1904 = false;
    // The writer asks for every formula to be calculated when the workbook is opened: the
    // results it saved are placeholders (a writer that calculates nothing saves 0 or nothing).
    bool recalculate = false;
};

bool IsTrue(QStringView value) {
    return value == u"1" || value == u"true";
}

WorkbookFacts ReadWorkbook(const QByteArray& workbook, const QString& source) {
    WorkbookFacts facts;
    Part xml(workbook, source);
    // A sheet element counts only while inside <sheets>; the flag drops at its end tag.
    bool inSheets = false;
    while (!xml.AtEnd()) {
        const auto token = xml.Next();
        if (token == QXmlStreamReader::EndElement && xml.Name() == u"sheets")
            inSheets = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.Attributes();
        if (xml.Name() == u"sheets") {
            inSheets = true;
        } else if (xml.Name() == u"workbookPr") {
            facts.date1904 = IsTrue(a.value(QLatin1String("date1904")));
        } else if (xml.Name() == u"calcPr") {
            facts.recalculate = IsTrue(a.value(QLatin1String("fullCalcOnLoad")));
        } else if (inSheets && xml.Name() == u"sheet" && facts.firstSheetId.isEmpty()) {
            // The sheet's relationship id is taken from an attribute named id that carries a
            // namespace. A first sheet without one is damaged, and later sheets are not looked at
            // once an id is found.
            for (const QXmlStreamAttribute& attribute : a)
                if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                    facts.firstSheetId = attribute.value().toString();
            if (facts.firstSheetId.isEmpty())
                FailDamagedWorkbook(source);
        }
    }
    // No sheet element was found in <sheets> at all.
    if (facts.firstSheetId.isEmpty())
        FailWorkbook(
            kHojaSinHojas,
            QStringLiteral("El libro %1 no tiene ninguna hoja").arg(WorkbookNamed(source)));
    return facts;
}

// How each cell style (by its index) shows numbers, from the styles part.
std::vector<NumberShown> ReadStyles(const QByteArray& bytes, const QString& source) {
    // Custom formats by numFmtId. They override the built-in meaning of the same id, but only
    // those read before the xf that names them are used.
    std::map<int, NumberShown> custom;
    std::vector<NumberShown> styles;
    Part xml(bytes, source);
    bool inCellXfs = false;
    while (!xml.AtEnd()) {
        const auto token = xml.Next();
        if (token == QXmlStreamReader::EndElement && xml.Name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.Attributes();
        if (xml.Name() == u"numFmt") {
            custom[a.value(QLatin1String("numFmtId")).toInt()] =
                ShownByCode(a.value(QLatin1String("formatCode")));
        } else if (xml.Name() == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && xml.Name() == u"xf") {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            const auto found = custom.find(id);
            // xf elements are pushed in document order, so a cell's s attribute is its index into
            // this vector.
            styles.push_back(found != custom.end() ? found->second : ShownByBuiltIn(id));
        }
    }
    return styles;
}

// "BC12" -> column 55; 0 when the reference names no column.
int ColumnOf(QStringView reference) {
    // Each letter is a base-26 digit from A = 1, and the first non-letter stops the count. "XFE"
    // gives (24*26 + 6)*26 + 5 = 16385, which is returned as kMaxColumnLetters + 1 at once.
    int column = 0;
    for (QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (column > kMaxColumnLetters)
            return kMaxColumnLetters + 1;
    }
    return column;
}

// A cell waiting for its shared string.
struct Pending {
    int row;
    int column;
};

// An XML text kept to the cell's limit: escapes ("_x000D_", seven characters for one) are
// undone first, so a little more of the raw text is kept.
qsizetype RawKeep(const SpreadsheetLimits& limits) {
    // With maxCellChars 100 the raw text keeps 707 characters: enough for 100 escapes of seven
    // characters each, plus seven more.
    return qsizetype(limits.maxCellChars) * 7 + 7;
}

SheetCell TextCell(const QString& raw, bool rawCut, const SpreadsheetLimits& limits) {
    SheetCell cell;
    cell.kind = SheetCell::Text;
    cell.text = Unescaped(raw);
    cell.cut = rawCut;
    // The cut to maxCellChars is applied after unescaping, so it counts shown characters; a raw
    // text already cut also marks the cell cut.
    if (cell.text.size() > limits.maxCellChars) {
        cell.text.truncate(limits.maxCellChars);
        cell.cut = true;
    }
    return cell;
}

// A date written as text (ISO 8601) in a cell of type "d".
SheetCell IsoDateCell(const QString& value) {
    SheetCell cell;
    cell.kind = SheetCell::Text;
    const QString v = value.trimmed();
    // Tries a full date-time first and falls back to a date alone. A value that is neither is
    // shown as the trimmed text it was.
    const QDateTime when = QDateTime::fromString(v, Qt::ISODateWithMs);
    const QDate day = when.isValid() ? when.date() : QDate::fromString(v, Qt::ISODate);
    if (!day.isValid()) {
        cell.text = v;
        return cell;
    }
    cell.text = FormatFecha(day);
    // A time of exactly midnight is left off, so "2020-05-01T00:00:00" shows only the day.
    if (when.isValid() && when.time() != QTime(0, 0))
        cell.text += u' ' + FormatHora(when.time());
    return cell;
}

// Holds references only; the referenced objects are locals of ReadXlsx and outlive the call.
struct SheetContext {
    const SpreadsheetLimits& limits;
    const WorkbookFacts& facts;
    const std::vector<NumberShown>& styles;
};

void ReadSheet(const QByteArray& bytes, const QString& source, const SheetContext& context,
               FirstSheet& sheet, std::map<qint64, std::vector<Pending>>& shared) {
    const SpreadsheetLimits& limits = context.limits;
    Part xml(bytes, source);
    int row = 0;
    int column = 0;
    bool inData = false;
    // Reading stops at the end of sheetData, so nothing after it in the part is parsed.
    while (!xml.AtEnd()) {
        const auto token = xml.Next();
        if (token == QXmlStreamReader::EndElement && xml.Name() == u"sheetData")
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.Name() == u"sheetData") {
            inData = true;
            continue;
        }
        if (!inData)
            continue;
        const QXmlStreamAttributes a = xml.Attributes();
        if (xml.Name() == u"row") {
            const QStringView r = a.value(QLatin1String("r"));
            // A row without r follows the previous one. An r that is not a positive integer makes
            // the workbook damaged.
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                if (!ok || n < 1)
                    FailDamagedWorkbook(source);
                // Huge row numbers are clamped before the int cast so they cannot overflow; one
                // past maxRows is enough to trigger the cut.
                row = n > limits.maxRows ? limits.maxRows + 1 : static_cast<int>(n);
            }
            if (row > limits.maxRows) {
                // Rows come in order: none further is kept.
                sheet.SetTruncated(limits.maxRows);
                return;
            }
            column = 0;
            continue;
        }
        // Cells before any row element, or outside sheetData, are not read.
        if (xml.Name() != u"c" || row == 0)
            continue;
        const QStringView r = a.value(QLatin1String("r"));
        const int named = r.isEmpty() ? 0 : ColumnOf(r);
        // A cell without r, or with an r naming no column, takes the next column. That column is
        // capped at kMaxColumnLetters + 1, which is larger than the sheet allows.
        column = named > 0 ? named : std::min(column + 1, kMaxColumnLetters + 1);
        const QString type = a.value(QLatin1String("t")).toString();
        // A missing or unparsable s reads as 0, the first cell style.
        const qsizetype style = a.value(QLatin1String("s")).toLongLong();
        // The cell's value: <v>, or an inline string; a formula's text is never looked at, only
        // whether there is one.
        QString value;
        bool cut = false;
        bool hasValue = false;
        bool formula = false;
        bool inlineText = false;
        int depth = 1;
        // Reads the whole cell element, including <f> and any other children, so the reader is
        // past </c> whatever the cell holds.
        while (depth > 0) {
            const auto t = xml.Next();
            if (t == QXmlStreamReader::StartElement) {
                if (xml.Name() == u"v") {
                    value = xml.ElementText(RawKeep(limits), cut);
                    hasValue = true;
                } else if (xml.Name() == u"is") {
                    value = xml.StringItem(RawKeep(limits), cut);
                    inlineText = true;
                    hasValue = true;
                } else {
                    formula = formula || xml.Name() == u"f";
                    ++depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            } else if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) {
                FailDamagedWorkbook(source);
            }
        }
        // A cell beyond maxColumns has still been read through, which keeps the XML position
        // right, but it is not stored.
        if (column > limits.maxColumns)
            continue;
        const bool textResult = type == QLatin1String("str") || inlineText;
        SheetCell cell;
        // A formula is Unsaved if the workbook asks for recalculation, if it saved no value, or if
        // it saved an empty non-text result.
        if (formula && (context.facts.recalculate || !hasValue ||
                        (value.trimmed().isEmpty() && !textResult))) {
            // Nothing saved but a placeholder: what the sheet shows is not in the file.
            cell.kind = SheetCell::Unsaved;
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const qint64 index = value.trimmed().toLongLong(&ok);
            if (!ok || index < 0)
                FailDamagedWorkbook(source);
            // The index only queues the position for ReadSharedStrings; the text arrives in a
            // second pass. Several cells may wait on the same index.
            shared[index].push_back({row, column});
            cell.kind = SheetCell::Text;
        } else if (textResult || type == QLatin1String("e")) {
            // An inline string, a formula's text, an error value such as #N/A.
            cell = TextCell(value, cut, limits);
        } else if (type == QLatin1String("b")) {
            cell = BooleanCell(value.trimmed() == QLatin1String("1"));
        } else if (type == QLatin1String("d")) {
            cell = IsoDateCell(value);
        } else {
            // An empty number value leaves the cell unset, as if the cell were absent.
            if (value.trimmed().isEmpty())
                continue;
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            // A style index outside the styles read, including when there is no styles part, shows
            // the value as a plain number.
            const bool styled = style >= 0 && style < qsizetype(context.styles.size());
            if (ok && std::isfinite(number))
                cell =
                    NumberCell(number, styled ? context.styles[size_t(style)] : NumberShown::Number,
                               context.facts.date1904);
            else
                cell = TextCell(value, cut, limits);
        }
        // Set replaces any cell already stored at the same position, so a repeated reference keeps
        // the last one.
        sheet.Set(row, column, std::move(cell));
    }
    // Reached only when the part ended without a sheetData end tag.
    if (!inData)
        FailDamagedWorkbook(source);
}

void ReadSharedStrings(const QByteArray& bytes, const QString& source,
                       const SpreadsheetLimits& limits, FirstSheet& sheet,
                       std::map<qint64, std::vector<Pending>>& shared) {
    Part xml(bytes, source);
    qint64 index = 0;
    // The map is ordered by index, so one forward walk over the si items serves every pending
    // index in turn. Reading stops as soon as the last one is filled.
    auto next = shared.begin();
    while (!xml.AtEnd() && next != shared.end()) {
        if (xml.Next() != QXmlStreamReader::StartElement || xml.Name() != u"si")
            continue;
        // Only needed items are decoded. For pending indices {2, 5}, items 0, 1, 3 and 4 are
        // passed over token by token.
        if (index == next->first) {
            bool cut = false;
            const QString raw = xml.StringItem(RawKeep(limits), cut);
            const SheetCell cell = TextCell(raw, cut, limits);
            for (const Pending& p : next->second)
                sheet.Set(p.row, p.column, cell);
            // Leaving the item read through StringItem means its inner elements are never seen as
            // si starts.
            ++next;
        }
        ++index;
    }
    // A cell naming a string the workbook does not have.
    if (next != shared.end())
        FailDamagedWorkbook(source);
}

// Relationships are read twice: first the package root's to find the workbook part, then the
// workbook part's own to find the sheet, the styles and the shared strings.
FirstSheet ReadXlsx(const ZipArchive& zip, const QString& source, const SpreadsheetLimits& limits) {
    const Package package(zip, source, limits);
    const QString workbookPath = WorkbookPath(package);
    const std::optional<QByteArray> workbook = package.Read(workbookPath);
    if (!workbook)
        FailDamagedWorkbook(source);
    const WorkbookFacts facts = ReadWorkbook(*workbook, source);
    const auto rels = package.Relationships(workbookPath);
    const auto found = rels.find(facts.firstSheetId);
    if (found == rels.end())
        FailDamagedWorkbook(source);
    const std::optional<QByteArray> sheetBytes = package.Read(found->second.target);
    if (!sheetBytes)
        FailDamagedWorkbook(source);
    std::vector<NumberShown> styles;
    // If more than one styles relationship exists, the last one in id order wins.
    for (const auto& [rid, rel] : rels)
        if (IsType(rel, "styles"))
            if (const std::optional<QByteArray> bytes = package.Read(rel.target))
                styles = ReadStyles(*bytes, source);

    FirstSheet sheet;
    sheet.SetSource(source);
    sheet.SetAsksRecalculation(facts.recalculate);
    std::map<qint64, std::vector<Pending>> shared;
    ReadSheet(*sheetBytes, source, {limits, facts, styles}, sheet, shared);
    // The shared strings part is required only when some cell refers to it; with several, the last
    // readable one is used.
    if (!shared.empty()) {
        std::optional<QByteArray> strings;
        for (const auto& [rid, rel] : rels)
            if (IsType(rel, "sharedStrings"))
                strings = package.Read(rel.target);
        if (!strings)
            FailDamagedWorkbook(source);
        ReadSharedStrings(*strings, source, limits, sheet, shared);
    }
    return sheet;
}

// Only the byte cap is passed on to the zip layer; any other archive limits keep their defaults.
ArchiveLimits ZipLimits(const SpreadsheetLimits& limits) {
    ArchiveLimits zip;
    zip.maxBytes = limits.maxBytes;
    return zip;
}

} // namespace

// Maps built-in numFmtId ranges to how the number is shown; 22 alone is date-and-time. Any id not
// listed, custom ones included, is a plain number.
NumberShown ShownByBuiltIn(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return NumberShown::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberShown::Time;
    if (id == 22)
        return NumberShown::DateTime;
    return NumberShown::Number;
}

// Scans the format code outside quotes and escapes. "dd/mm/yyyy" gives Date, "yyyy-mm-dd hh:mm"
// gives DateTime, "[h]:mm" gives Time, and "0.00" gives Number.
NumberShown ShownByCode(QStringView code) {
    bool date = false;
    bool time = false;
    bool month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = QChar(code[i]).toLower().unicode();
        // Only the first section is read: "0.00;[Red]-0.00" stops at the semicolon and gives
        // Number.
        if (c == u';')
            break; // the first section shows the positive numbers
        if (c == u'"') {
            // Quoted text is skipped, so the 'd' in "\"días\" 0" sets nothing.
            while (++i < code.size() && code[i] != u'"') {
            }
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // a character shown as it is, a blank as wide as it, a filler
        } else if (c == u'[') {
            // A colour or a locale, or elapsed hours, minutes or seconds ([h]:mm).
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                break;
            const QStringView inside = code.mid(i + 1, end - i - 1);
            // A bracket whose text begins with h, m or s marks elapsed time. A bracket with no
            // closing ']' stops the scan.
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'H' || inside[0] == u's' ||
                                      inside[0] == u'S' || inside[0] == u'm' || inside[0] == u'M'))
                time = true;
            i = end;
        } else if (c == u'd' || c == u'y') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'm') {
            month = true;
        }
    }
    if (date && time)
        return NumberShown::DateTime;
    if (date || (month && !time))
        return NumberShown::Date;
    return time ? NumberShown::Time : NumberShown::Number;
}

SheetCell NumberCell(double value, NumberShown shown, bool date1904) {
    SheetCell cell;
    cell.kind = SheetCell::Number;
    cell.number = value;
    // Days before the epoch, or after the last day a spreadsheet shows (31/12/9999), are no date.
    if (shown == NumberShown::Number || !std::isfinite(value) || value < 0 || value >= 2958466)
        return cell;
    // Whole days come from the integer part and seconds from the fraction: 1.75 gives day 1 and
    // 64800 seconds, which is 18:00.
    qint64 days = static_cast<qint64>(std::floor(value));
    qint64 seconds = std::llround((value - double(days)) * 86400);
    // Rounding can reach a full day. 0.9999999 gives 86399.99 seconds, which rounds to 86400 and
    // becomes midnight of the next day.
    if (seconds >= 86400) {
        ++days;
        seconds = 0;
    }
    // In the 1900 system, serials below 60 count from 31/12/1899, so 1 is 1/1/1900 and 59 is
    // 28/2/1900. Serials above 60 count from 30/12/1899, so 61 is 1/3/1900. In the 1904 system,
    // serial 0 is 1/1/1904.
    QString day;
    if (date1904)
        day = FormatFecha(QDate(1904, 1, 1).addDays(days));
    else if (days == 60)
        day = QStringLiteral("29/02/1900"); // the day the 1900 calendar of spreadsheets adds
    else
        day = FormatFecha(QDate(1899, 12, days < 60 ? 31 : 30).addDays(days));
    // seconds is below 86400 here, so the int cast and addSecs stay within one day.
    const QString hour = FormatHora(QTime(0, 0).addSecs(static_cast<int>(seconds)));
    // A date, time or date-time becomes text and its number is cleared. A value out of range, or a
    // Number style, keeps kind Number.
    cell.kind = SheetCell::Text;
    cell.number = 0;
    switch (shown) {
    case NumberShown::Date:
        cell.text = day;
        break;
    case NumberShown::Time:
        cell.text = hour;
        break;
    default:
        cell.text = day + u' ' + hour;
        break;
    }
    return cell;
}

SheetCell BooleanCell(bool value) {
    SheetCell cell;
    cell.kind = SheetCell::Text;
    // ReadSheet passes true only for a trimmed "1"; any other value reads as FALSO.
    cell.text = value ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
    return cell;
}

// Unsaved and any other kind read as an empty string.
QString SheetCell::AsText() const {
    switch (kind) {
    case Number:
        return NumStr(number);
    case Text:
        return text;
    default:
        return QString();
    }
}

const SheetCell& FirstSheet::Cell(int row, int column) const {
    // Positions outside the grid share one static empty cell, so the reference returned stays
    // valid for any query.
    static const SheetCell empty;
    if (row < 1 || column < 1 || row > Rows())
        return empty;
    const auto& cells = rows_[static_cast<size_t>(row - 1)];
    return column > static_cast<int>(cells.size()) ? empty : cells[static_cast<size_t>(column - 1)];
}

// Positions below 1 are ignored silently.
void FirstSheet::Set(int row, int column, SheetCell cell) {
    if (row < 1 || column < 1)
        return;
    // Growing fills every skipped row and column with default cells, so the grid is dense up to
    // the furthest cell set.
    if (static_cast<size_t>(row) > rows_.size())
        rows_.resize(static_cast<size_t>(row));
    auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(column) > cells.size())
        cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column - 1)] = std::move(cell);
}

FirstSheet ReadFirstSheetXlsx(const QByteArray& bytes, const QString& source,
                              const SpreadsheetLimits& limits) {
    // The in-memory entry takes zip data only; data lacking the zip prefix is reported as damaged.
    if (!bytes.startsWith(kZipSignature))
        FailDamagedWorkbook(source);
    ZipArchive zip;
    try {
        zip = ZipArchive::FromBytes(bytes, source, ZipLimits(limits));
    } catch (const ArchiveError& e) {
        FailArchive(e, source, limits);
    }
    return ReadXlsx(zip, source, limits);
}

// The two existence and readability checks come before the header is read, so each failure gets
// its own error number.
FirstSheet ReadFirstSheet(const QString& path, const SpreadsheetLimits& limits) {
    QFile file(path);
    if (!file.exists())
        FailWorkbook(kHojaNoExiste,
                     QStringLiteral("No se encuentra el fichero %1").arg(WorkbookNamed(path)));
    if (!file.open(QIODevice::ReadOnly))
        FailWorkbook(kHojaIlegible,
                     QStringLiteral("No se puede leer el fichero %1").arg(WorkbookNamed(path)));
    // Eight bytes is the longer of the two signatures. The file is closed again because both
    // readers open the path themselves.
    const QByteArray head = file.read(8);
    const qint64 size = file.size();
    file.close();
    // The zip check needs only the first four bytes, while the compound check compares the whole
    // eight-byte head. A file shorter than eight bytes can therefore still be a zip but never a
    // compound file.
    if (head.startsWith(kZipSignature)) {
        ZipArchive zip;
        try {
            zip = ZipArchive::Open(path, ZipLimits(limits));
        } catch (const ArchiveError& e) {
            FailArchive(e, path, limits);
        }
        return ReadXlsx(zip, path, limits);
    }
    if (head == kCompoundSignature) {
        // The reader takes the whole workbook into memory: its size is capped before.
        if (size > limits.maxBytes)
            FailWorkbookTooBig(path, limits);
        // Only a compound-file head at or under limits.maxBytes reaches this call.
        return ReadXlsInChild(path, limits);
    }
    // Neither signature matched: the file is refused as not being a workbook, whatever its
    // extension.
    FailWorkbook(kHojaNoEsLibro,
                 QStringLiteral("El fichero %1 no es un libro de Excel (.xls o .xlsx)")
                     .arg(WorkbookNamed(path)));
}

[[noreturn]] void FailWorkbook(int number, const QString& description) {
    throw SpreadsheetError(number, description);
}

// Only the file name is shown, in guillemets: "datos/ventas.xlsx" gives «ventas.xlsx».
QString WorkbookNamed(const QString& source) {
    return QStringLiteral("«%1»").arg(QFileInfo(source).fileName());
}

[[noreturn]] void FailDamagedWorkbook(const QString& source) {
    FailWorkbook(kHojaDanada,
                 QStringLiteral("El libro %1 está dañado o incompleto").arg(WorkbookNamed(source)));
}

// The shift gives whole mebibytes, rounded down: 52428800 bytes shows as 50, and 1.5 MiB shows as
// 1.
[[noreturn]] void FailWorkbookTooBig(const QString& source, const SpreadsheetLimits& limits) {
    FailWorkbook(kHojaGrande,
                 QStringLiteral("El libro %1 es demasiado grande para importarlo (más de %2 MB)")
                     .arg(WorkbookNamed(source))
                     .arg(limits.maxBytes >> 20));
}
