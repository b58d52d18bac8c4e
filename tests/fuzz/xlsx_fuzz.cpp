// libFuzzer target for the first-sheet reader of .xlsx workbooks (scripts/fuzz-xlsx builds and
// runs it; it is not part of the test binaries). Any bytes either give a first sheet within the
// limits or are refused with a SpreadsheetError that has a number and a description; the rows of
// a sheet then go through the import's row rules, which take or refuse each row the same way.
//
// Inputs starting with "P" are read as the package itself (the zip layer's refusals); any other
// input is cut at NUL bytes into the parts of a package (sheet, shared strings, workbook, its
// relationships), packed sound, so that the mutations reach the XML and not only the zip.
#include "common/archive.h"
#include "fuzz_seeds.h"
#include "sheet_fuzz.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {

// Small limits, so that the fuzzer spends its time on the formats and not on big outputs.
SpreadsheetLimits Limits() {
    SpreadsheetLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxRows = 200;
    limits.maxColumns = 16;
    return limits;
}

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray Rels(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           body + "</Relationships>";
}

QByteArray Rel(const QByteArray& id, const QByteArray& type, const QByteArray& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kRel + "/" + type + "\" Target=\"" + target +
           "\"/>";
}

ZipWriter Package(const QByteArray& sheet, const QByteArray& strings) {
    ZipWriter zip;
    zip.Add("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>");
    zip.Add("_rels/.rels", Rels(Rel("rId1", "officeDocument", "xl/workbook.xml")));
    zip.Add("xl/workbook.xml", "<?xml version=\"1.0\"?><workbook xmlns=\"" + kMain +
                                   "\" xmlns:r=\"" + kRel +
                                   "\"><sheets><sheet name=\"H\" sheetId=\"1\" r:id=\"rId1\"/>"
                                   "<sheet name=\"O\" sheetId=\"2\" r:id=\"rId3\"/></sheets>"
                                   "</workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            Rels(Rel("rId1", "worksheet", "worksheets/sheet1.xml") +
                 Rel("rId2", "sharedStrings", "/xl/sharedStrings.xml") +
                 Rel("rId3", "worksheet", "../xl/worksheets/sheet2.xml")));
    zip.Add("xl/sharedStrings.xml",
            "<?xml version=\"1.0\"?><sst xmlns=\"" + kMain + "\">" + strings + "</sst>");
    zip.Add("xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet xmlns=\"" + kMain +
                                            "\"><sheetData>" + sheet + "</sheetData></worksheet>");
    zip.Add("xl/worksheets/sheet2.xml", "<worksheet><sheetData/></worksheet>");
    return zip;
}

// Workbooks to start the fuzzer from: every way a cell is stored.
void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    std::vector<ZipWriter> seeds;
    seeds.push_back(
        Package("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                "<c r=\"C1\"><v>2</v></c><c r=\"D1\"><v>8.264</v></c><c r=\"E1\"><v>10</v></c>"
                "<c r=\"F1\" t=\"inlineStr\"><is><t>Entrega</t></is></c></row>"
                "<row r=\"2\"><c r=\"A2\"><v>8.41E+12</v></c><c r=\"C2\"><f>C1*2</f><v>4</v></c>"
                "<c r=\"D2\" t=\"str\"><v>8,26</v></c><c r=\"E2\" t=\"b\"><v>1</v></c></row>"
                "<row><c/><c t=\"e\"><v>#N/A</v></c></row>",
                "<si><t>P10</t></si><si><r><t>PINTURA </t></r><r><t>BLANCA</t></r>"
                "<rPh><t>x</t></rPh></si>"));
    seeds.push_back(Package("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                            "<si><t xml:space=\"preserve\">  a_x000D__x000A_b</t></si>"));
    seeds.push_back(Package("", ""));
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(QStringLiteral("%1/seed%2.xlsx").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i].Bytes());
    }
    // The same cells as parts to be packed.
    const QByteArray sheet =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c><v>2</v></c>"
        "<c t=\"inlineStr\"><is><r><t>x</t></r><rPh><t>y</t></rPh></is></c><c t=\"b\"><v>0</v>"
        "</c><c r=\"E1\"><v>150</v></c></row><row><c><v>8.41E+12</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"str\"><f>A1</f><v>z</v></c></row></sheetData></worksheet>";
    const QByteArray parts[] = {
        sheet + '\0' + "<sst><si><t xml:space=\"preserve\">P10_x000D_</t></si></sst>",
    };
    for (size_t i = 0; i < std::size(parts); ++i) {
        QFile file(QStringLiteral("%1/parts%2").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(parts[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

// The parts of a package from the fuzzer's input, packed as a spreadsheet program would.
QByteArray Parts(const QByteArray& input) {
    const QList<QByteArray> parts = input.split('\0');
    const auto part = [&](int i, const QByteArray& otherwise) {
        return i < parts.size() ? parts[i] : otherwise;
    };
    ZipWriter zip;
    zip.Add("_rels/.rels", Rels(Rel("rId1", "officeDocument", "xl/workbook.xml")));
    zip.Add("xl/worksheets/sheet1.xml", part(0, QByteArray()));
    zip.Add("xl/sharedStrings.xml", part(1, "<sst><si><t>a</t></si></sst>"));
    zip.Add("xl/workbook.xml",
            part(2, "<workbook xmlns:r=\"" + kRel +
                        "\"><sheets><sheet name=\"H\" r:id=\"rId1\"/></sheets></workbook>"));
    zip.Add("xl/_rels/workbook.xml.rels",
            part(3, Rels(Rel("rId1", "worksheet", "worksheets/sheet1.xml") +
                         Rel("rId2", "sharedStrings", "sharedStrings.xml"))));
    for (auto& e : zip.entries)
        e.store = true;
    return zip.Bytes();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray bytes = input.startsWith('P') ? input : Parts(input);
    const SpreadsheetLimits limits = Limits();
    return CheckSheetAndRows(
        [&] { return ReadFirstSheetXlsx(bytes, QStringLiteral("fuzz.xlsx"), limits); }, limits);
}
