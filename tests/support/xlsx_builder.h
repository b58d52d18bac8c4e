// Workbooks (.xlsx) made in a test: the parts a spreadsheet program writes, packed with the zip
// layer's writer. Xlsx() gives the usual package of one sheet; the parts are there to build
// unusual ones (sheets listed out of file order, rich text, cells without references).
#pragma once

#include "common/archive.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace xlsx {

inline const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const QByteArray kRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

inline QByteArray Escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

inline QByteArray ContentTypes() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
}

// A relationships part: (id, type, target) each.
struct Rel {
    QByteArray id, type, target;
};
inline QByteArray Rels(const std::vector<Rel>& rels) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (const Rel& r : rels)
        x += "<Relationship Id=\"" + r.id + "\" Type=\"" + kRel + "/" + r.type + "\" Target=\"" +
             r.target + "\"/>";
    return x + "</Relationships>";
}

// A workbook part listing sheets (name, relationship id) in tab order.
inline QByteArray Workbook(const std::vector<std::pair<QByteArray, QByteArray>>& sheets) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + kMain +
                   "\" xmlns:r=\"" + kRel + "\"><sheets>";
    int n = 1;
    for (const auto& [name, id] : sheets)
        x += "<sheet name=\"" + name + "\" sheetId=\"" + QByteArray::number(n++) + "\" r:id=\"" +
             id + "\"/>";
    return x + "</sheets></workbook>";
}

// A sheet part around the given <row> elements.
inline QByteArray Sheet(const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + kMain +
           "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// A shared-strings part of the given <si> items.
inline QByteArray SharedStrings(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + kMain + "\">" + items +
           "</sst>";
}

inline QString ColumnName(int column) {
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// The package of one sheet "Hoja1" holding the rows: a text cell (QString) as a shared string,
// or as an inline string when `inlineStrings`; a number (int, double) as a number; an invalid
// QVariant as no cell at all.
inline QByteArray Xlsx(const std::vector<std::vector<QVariant>>& rows, bool inlineStrings = false) {
    QByteArray data, strings;
    int shared = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QByteArray number = QByteArray::number(static_cast<int>(r) + 1);
        data += "<row r=\"" + number + "\">";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (!v.isValid())
                continue;
            const QByteArray ref = ColumnName(static_cast<int>(c) + 1).toLatin1() + number;
            if (v.typeId() == QMetaType::QString) {
                if (inlineStrings) {
                    data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                            Escaped(v.toString()) + "</t></is></c>";
                } else {
                    data += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(shared++) +
                            "</v></c>";
                    strings +=
                        "<si><t xml:space=\"preserve\">" + Escaped(v.toString()) + "</t></si>";
                }
            } else {
                data += "<c r=\"" + ref + "\"><v>" + QByteArray::number(v.toDouble(), 'g', 17) +
                        "</v></c>";
            }
        }
        data += "</row>";
    }
    ZipWriter zip;
    zip.Add("[Content_Types].xml", ContentTypes());
    zip.Add("_rels/.rels", Rels({{"rId1", "officeDocument", "xl/workbook.xml"}}));
    zip.Add("xl/workbook.xml", Workbook({{"Hoja1", "rId1"}}));
    std::vector<Rel> rels = {{"rId1", "worksheet", "worksheets/sheet1.xml"}};
    if (shared > 0) {
        rels.push_back({"rId2", "sharedStrings", "sharedStrings.xml"});
        zip.Add("xl/sharedStrings.xml", SharedStrings(strings));
    }
    zip.Add("xl/_rels/workbook.xml.rels", Rels(rels));
    zip.Add("xl/worksheets/sheet1.xml", Sheet(data));
    return zip.Bytes();
}

} // namespace xlsx
