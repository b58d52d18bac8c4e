#include "common/spreadsheet.h"

#include "common/archive.h"
#include "common/values.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <map>
#include <memory>
#include <optional>

namespace {

const QByteArray kZipSignature("PK\x03\x04", 4);
const QByteArray kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Column letters stop counting here: no sheet has more columns, and a crafted name must not
// overflow.
constexpr int kMaxColumnLetters = 16384;

[[noreturn]] void Fail(int number, const QString& description) {
    throw SpreadsheetError(number, description);
}

QString Named(const QString& source) {
    return QStringLiteral("«%1»").arg(QFileInfo(source).fileName());
}

[[noreturn]] void FailDamaged(const QString& source) {
    Fail(kHojaDanada, QStringLiteral("El libro %1 está dañado o incompleto").arg(Named(source)));
}

// The zip layer's refusals said in terms of a workbook.
[[noreturn]] void FailArchive(const ArchiveError& e, const QString& source,
                              const SpreadsheetLimits& limits) {
    switch (e.Number()) {
    case kZipTooBig:
    case kZipTooMany:
        Fail(kHojaGrande,
             QStringLiteral(
                 "El libro %1 es demasiado grande para importarlo (más de %2 MB de datos)")
                 .arg(Named(source))
                 .arg(limits.maxBytes >> 20));
    case kZipEncrypted:
        Fail(kHojaProtegida,
             QStringLiteral("El libro %1 está protegido con contraseña").arg(Named(source)));
    case kZipNotFound:
        Fail(kHojaNoExiste, QStringLiteral("No se encuentra el fichero %1").arg(Named(source)));
    case kZipCannotRead:
        Fail(kHojaIlegible, QStringLiteral("No se puede leer el fichero %1").arg(Named(source)));
    default:
        FailDamaged(source);
    }
}

// ---- .xlsx

// An XML part with a reader that refuses what a workbook never holds.
class Part {
public:
    Part(const QByteArray& bytes, const QString& source) : reader_(bytes), source_(source) {}
    // The next token; a document type declaration or broken XML ends the reading.
    QXmlStreamReader::TokenType Next() {
        const auto token = reader_.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference ||
            (token == QXmlStreamReader::Invalid && reader_.error() != QXmlStreamReader::NoError))
            FailDamaged(source_);
        return token;
    }
    bool AtEnd() const { return reader_.atEnd(); }
    QStringView Name() const { return reader_.name(); }
    QXmlStreamAttributes Attributes() const { return reader_.attributes(); }
    // The text of the element just started, up to its end; elements inside are read through.
    QString ElementText() {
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
                if (depth == 1)
                    text += reader_.text();
                break;
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                FailDamaged(source_);
            default:
                break;
            }
        }
        return text;
    }
    // The text of a string item (a shared string or an inline string) just started: its own
    // texts and those of its runs, without the phonetic guides.
    QString StringItem() {
        QString text;
        int depth = 1;
        int phonetic = 0;
        while (depth > 0) {
            switch (Next()) {
            case QXmlStreamReader::StartElement:
                if (Name() == u"rPh" || Name() == u"phoneticPr") {
                    ++phonetic;
                    ++depth;
                } else if (Name() == u"t" && phonetic == 0) {
                    text += ElementText();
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
                FailDamaged(source_);
            default:
                break;
            }
        }
        return text;
    }

private:
    QXmlStreamReader reader_;
    QString source_;
};

// "_x000D_" and the like: characters an XML text cannot hold, escaped by the workbook's writer.
QString Unescaped(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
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

QString Folder(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship's target as a path inside the package.
QString Resolve(const QString& folder, const QString& target) {
    QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString& p : path.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << p;
    }
    return parts.join(u'/');
}

QString RelationshipsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

class Package {
public:
    Package(const ZipArchive& zip, const QString& source, const SpreadsheetLimits& limits)
        : zip_(zip), source_(source), limits_(limits) {}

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
            if (a.value(QLatin1String("TargetMode")) == u"External")
                continue;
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
    return r.type.endsWith(QLatin1Char('/') + QLatin1String(kind));
}

// The workbook part: the package's office document, or where writers put it.
QString WorkbookPath(const Package& package) {
    for (const auto& [id, rel] : package.Relationships(QString()))
        if (IsType(rel, "officeDocument"))
            return rel.target;
    return QStringLiteral("xl/workbook.xml");
}

// The relationship id of the workbook's first sheet.
QString FirstSheetId(const QByteArray& workbook, const QString& source) {
    Part xml(workbook, source);
    bool inSheets = false;
    while (!xml.AtEnd()) {
        const auto token = xml.Next();
        if (token == QXmlStreamReader::EndElement && xml.Name() == u"sheets")
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.Name() == u"sheets") {
            inSheets = true;
        } else if (inSheets && xml.Name() == u"sheet") {
            for (const QXmlStreamAttribute& a : xml.Attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    return a.value().toString();
            FailDamaged(source);
        }
    }
    Fail(kHojaSinHojas, QStringLiteral("El libro %1 no tiene ninguna hoja").arg(Named(source)));
}

// "BC12" -> column 55; 0 when the reference names no column.
int ColumnOf(QStringView reference) {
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

void ReadSheet(const QByteArray& bytes, const QString& source, const SpreadsheetLimits& limits,
               FirstSheet& sheet, std::map<qint64, std::vector<Pending>>& shared) {
    Part xml(bytes, source);
    int row = 0;
    int column = 0;
    bool inData = false;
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
            if (r.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                if (!ok || n < 1)
                    FailDamaged(source);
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
        if (xml.Name() != u"c" || row == 0)
            continue;
        const QStringView r = a.value(QLatin1String("r"));
        const int named = r.isEmpty() ? 0 : ColumnOf(r);
        column = named > 0 ? named : std::min(column + 1, kMaxColumnLetters + 1);
        const QString type = a.value(QLatin1String("t")).toString();
        // The cell's value: <v>, or an inline string; a formula's text is never looked at.
        QString value;
        bool inlineText = false;
        int depth = 1;
        while (depth > 0) {
            const auto t = xml.Next();
            if (t == QXmlStreamReader::StartElement) {
                if (xml.Name() == u"v") {
                    value = xml.ElementText();
                } else if (xml.Name() == u"is") {
                    value = xml.StringItem();
                    inlineText = true;
                } else {
                    ++depth;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            } else if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) {
                FailDamaged(source);
            }
        }
        if (column > limits.maxColumns)
            continue;
        SheetCell cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qint64 index = value.trimmed().toLongLong(&ok);
            if (!ok || index < 0)
                FailDamaged(source);
            shared[index].push_back({row, column});
            cell.kind = SheetCell::Text;
        } else if (type == QLatin1String("inlineStr") || inlineText) {
            cell.kind = SheetCell::Text;
            cell.text = Unescaped(value);
        } else if (type == QLatin1String("b")) {
            cell.kind = SheetCell::Text;
            cell.text = value.trimmed() == QLatin1String("1") ? QStringLiteral("VERDADERO")
                                                              : QStringLiteral("FALSO");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            if (value.trimmed().isEmpty())
                continue;
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok && std::isfinite(number)) {
                cell.kind = SheetCell::Number;
                cell.number = number;
            } else {
                cell.kind = SheetCell::Text;
                cell.text = value;
            }
        } else { // "str" (a formula's text), "e" (an error such as #N/A), "d" (a date)
            cell.kind = SheetCell::Text;
            cell.text = Unescaped(value);
        }
        sheet.Set(row, column, std::move(cell));
    }
    if (!inData)
        FailDamaged(source);
}

void ReadSharedStrings(const QByteArray& bytes, const QString& source, FirstSheet& sheet,
                       std::map<qint64, std::vector<Pending>>& shared) {
    Part xml(bytes, source);
    qint64 index = 0;
    auto next = shared.begin();
    while (!xml.AtEnd() && next != shared.end()) {
        if (xml.Next() != QXmlStreamReader::StartElement || xml.Name() != u"si")
            continue;
        if (index == next->first) {
            const QString text = Unescaped(xml.StringItem());
            for (const Pending& p : next->second) {
                SheetCell cell;
                cell.kind = SheetCell::Text;
                cell.text = text;
                sheet.Set(p.row, p.column, std::move(cell));
            }
            ++next;
        }
        ++index;
    }
    // A cell naming a string the workbook does not have.
    if (next != shared.end())
        FailDamaged(source);
}

FirstSheet ReadXlsx(const ZipArchive& zip, const QString& source, const SpreadsheetLimits& limits) {
    const Package package(zip, source, limits);
    const QString workbookPath = WorkbookPath(package);
    const std::optional<QByteArray> workbook = package.Read(workbookPath);
    if (!workbook)
        FailDamaged(source);
    const QString id = FirstSheetId(*workbook, source);
    const auto rels = package.Relationships(workbookPath);
    const auto found = rels.find(id);
    if (found == rels.end())
        FailDamaged(source);
    const std::optional<QByteArray> sheetBytes = package.Read(found->second.target);
    if (!sheetBytes)
        FailDamaged(source);

    FirstSheet sheet;
    sheet.SetSource(source);
    std::map<qint64, std::vector<Pending>> shared;
    ReadSheet(*sheetBytes, source, limits, sheet, shared);
    if (!shared.empty()) {
        std::optional<QByteArray> strings;
        for (const auto& [rid, rel] : rels)
            if (IsType(rel, "sharedStrings"))
                strings = package.Read(rel.target);
        if (!strings)
            FailDamaged(source);
        ReadSharedStrings(*strings, source, sheet, shared);
    }
    return sheet;
}

ArchiveLimits ZipLimits(const SpreadsheetLimits& limits) {
    ArchiveLimits zip;
    zip.maxBytes = limits.maxBytes;
    return zip;
}

// ---- .xls

struct XlsHandle {
    const void* handle = nullptr;
    ~XlsHandle() {
        if (handle)
            freexl_close(handle);
    }
};

FirstSheet ReadXls(const QString& path, const SpreadsheetLimits& limits) {
    XlsHandle xls;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    if (opened == FREEXL_FILE_NOT_FOUND)
        Fail(kHojaIlegible, QStringLiteral("No se puede leer el fichero %1").arg(Named(path)));
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        Fail(kHojaGrande, QStringLiteral("No hay memoria para leer el libro %1").arg(Named(path)));
    if (opened != FREEXL_OK)
        FailDamaged(path);

    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        Fail(kHojaProtegida,
             QStringLiteral("El libro %1 está protegido con contraseña").arg(Named(path)));
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        Fail(kHojaSinHojas, QStringLiteral("El libro %1 no tiene ninguna hoja").arg(Named(path)));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        FailDamaged(path);

    FirstSheet sheet;
    sheet.SetSource(path);
    if (rows > static_cast<unsigned int>(limits.maxRows)) {
        sheet.SetTruncated(limits.maxRows);
        rows = static_cast<unsigned int>(limits.maxRows);
    }
    columns = static_cast<unsigned short>(
        std::min<unsigned int>(columns, static_cast<unsigned int>(limits.maxColumns)));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK)
                FailDamaged(path);
            SheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.kind = SheetCell::Number;
                cell.number = value.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.kind = SheetCell::Number;
                cell.number = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.kind = SheetCell::Text;
                cell.text =
                    value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
                break;
            default:
                continue;
            }
            sheet.Set(static_cast<int>(r) + 1, c + 1, std::move(cell));
        }
    }
    return sheet;
}

} // namespace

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
    static const SheetCell empty;
    if (row < 1 || column < 1 || row > Rows())
        return empty;
    const auto& cells = rows_[static_cast<size_t>(row - 1)];
    return column > static_cast<int>(cells.size()) ? empty : cells[static_cast<size_t>(column - 1)];
}

void FirstSheet::Set(int row, int column, SheetCell cell) {
    if (row < 1 || column < 1)
        return;
    if (static_cast<size_t>(row) > rows_.size())
        rows_.resize(static_cast<size_t>(row));
    auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(column) > cells.size())
        cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column - 1)] = std::move(cell);
}

FirstSheet ReadFirstSheetXlsx(const QByteArray& bytes, const QString& source,
                              const SpreadsheetLimits& limits) {
    if (!bytes.startsWith(kZipSignature))
        FailDamaged(source);
    ZipArchive zip;
    try {
        zip = ZipArchive::FromBytes(bytes, source, ZipLimits(limits));
    } catch (const ArchiveError& e) {
        FailArchive(e, source, limits);
    }
    return ReadXlsx(zip, source, limits);
}

FirstSheet ReadFirstSheet(const QString& path, const SpreadsheetLimits& limits) {
    QFile file(path);
    if (!file.exists())
        Fail(kHojaNoExiste, QStringLiteral("No se encuentra el fichero %1").arg(Named(path)));
    if (!file.open(QIODevice::ReadOnly))
        Fail(kHojaIlegible, QStringLiteral("No se puede leer el fichero %1").arg(Named(path)));
    const QByteArray head = file.read(8);
    const qint64 size = file.size();
    file.close();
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
        // FreeXL reads the whole workbook into memory: its size is capped before.
        if (size > limits.maxBytes)
            Fail(kHojaGrande,
                 QStringLiteral("El libro %1 es demasiado grande para importarlo (más de %2 MB)")
                     .arg(Named(path))
                     .arg(limits.maxBytes >> 20));
        return ReadXls(path, limits);
    }
    Fail(kHojaNoEsLibro,
         QStringLiteral("El fichero %1 no es un libro de Excel (.xls o .xlsx)").arg(Named(path)));
}
