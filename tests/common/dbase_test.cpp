/*
 * Tests for a dBase table reader and writer. Each test builds a table in memory with DbfWriter:
 * its fields, rows added with an optional deleted flag, and the header's driver, version and end
 * mark. It turns that into bytes with Bytes() or into a file with WriteDbf. The bytes are parsed
 * with DbfTable::FromBytes or Read, or a table is found by name through DbfFolder, and then read
 * through the DbfRecordset that Select returns, optionally filtered and ordered by one field.
 * Damage tests change the serialised bytes in place at header and record offsets before parsing.
 * Each parse failure must surface as a DbfError carrying a number and a Spanish description.
 */
#include "common/dbase.h"
#include "support/fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Damage is placed in the bytes of a written table, little-endian as the header holds numbers.
void Put16(QByteArray& out, int at, int v) {
    // Low byte first: 0x0141 puts 0x41 at `at` and 0x01 at `at + 1`. Both offsets must already lie
    // inside the array, because nothing here grows it.
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}
// Byte i takes bits 8i to 8i+7, so 6 becomes 06 00 00 00 and 0xFFFFFFFF becomes four 0xFF bytes.
void Put32(QByteArray& out, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The chain's catalogue as the screen reads it, plus a date, a logical and a memo field.
DbfWriter Catalogue() {
    // Each field is name, type, length and decimals. Rows hold raw bytes exactly as they go into
    // the record. The file keeps five records in the order 1001, 1002, 1003, 998, -7, and only
    // 1002 is marked deleted, so four of them read back.
    DbfWriter w;
    // These lengths add up to 102, so each record takes 103 bytes with its deletion flag; the
    // damage test relies on that figure.
    w.fields = {{"CODIGO", 'N', 8, 0},  {"NOMBRE", 'C', 30, 0}, {"REFPROVE", 'C', 12, 0},
                {"PVENTA", 'N', 10, 2}, {"COLOR", 'C', 10, 0},  {"EAN", 'N', 13, 0},
                {"ALTA", 'D', 8, 0},    {"ACTIVO", 'L', 1, 0},  {"NOTAS", 'M', 10, 0}};
    w.Add({"1001", "TORNILLO 4X40", "T-440", "12.50", "GRIS", "8412345678905", "20240131", "T",
           "         1"});
    // The trailing true marks this record deleted. It still takes up file position 2, which is why
    // the next live record reads as number 3.
    w.Add({"1002", "TORNILLO BORRADO", "T-999", "1.00", "", "0", "20240101", "F", ""}, true);
    // CP850: Ñ 0xA5, Ú 0xE9.
    w.Add({"1003",
           "CA\xA5"
           "A DE AZ\xE9"
           "CAR",
           "CA-1", "3.2", "MARR\xE0N", "0", "", "?", ""});
    // Every empty form sits in this row: a blank price, color and EAN, an all-zero date and a
    // blank logical. Each must read as Null.
    w.Add({"998", "arandela 6", "A6", "", "", "", "00000000", " ", ""});
    // Negative values, and a lowercase "n" that must read as false.
    w.Add({"-7", "NABO", "N-1", "-0.5", "", "8400000000001", "19991231", "n", ""});
    return w;
}

// Expected texts are written as UTF-8 source literals and compared as QString.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The fixed name goes into every error description, and the damage test checks for it.
DbfTable Parse(const QByteArray& bytes) {
    return DbfTable::FromBytes(bytes, QStringLiteral("articulo.dbf"));
}

// Walks from the recordset's current record to Eof, collecting each record's text for one field.
// It is used to compare whole result orders at once.
std::vector<QString> Column(DbfRecordset rs, const QString& name) {
    std::vector<QString> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back(rs.Text(name));
    return out;
}

TEST(DbaseTest, ReadsEachFieldTypeAndSkipsDeletedRecords) {
    const DbfTable table = Parse(Catalogue().Bytes());
    // Field names are matched without regard to case, and an unknown name gives -1 rather than
    // throwing.
    ASSERT_EQ(table.FieldCount(), 9);
    EXPECT_EQ(table.Field(1).name, QStringLiteral("NOMBRE"));
    EXPECT_EQ(table.Field(3).type, 'N');
    EXPECT_EQ(table.Field(3).decimals, 2);
    EXPECT_EQ(table.FieldIndex(QStringLiteral("pventa")), 3);
    EXPECT_EQ(table.FieldIndex(QStringLiteral("precio")), -1);
    // The deleted record is left out of the count.
    EXPECT_EQ(table.RecordCount(), 4); // the deleted one is skipped
    EXPECT_EQ(table.Codes(), CodePage::Cp850);

    DbfRecordset rs = table.Select();
    ASSERT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    // A numeric field comes back as a double inside the QVariant, even when it has no decimals.
    EXPECT_EQ(rs.Field(QStringLiteral("codigo")), QVariant(1001.0));
    EXPECT_EQ(rs.Field(QStringLiteral("NOMBRE")), QVariant(QStringLiteral("TORNILLO 4X40")));
    EXPECT_EQ(rs.Field(QStringLiteral("Color")), QVariant(QStringLiteral("GRIS")));
    EXPECT_EQ(rs.Num(QStringLiteral("pventa")), 12.5);
    EXPECT_EQ(rs.Text(QStringLiteral("ean")), QStringLiteral("8412345678905"));
    EXPECT_EQ(rs.Field(QStringLiteral("alta")), QVariant(QDate(2024, 1, 31)));
    // A date reads as a QDate through Field but as dd/MM/yyyy through Text.
    EXPECT_EQ(rs.Text(QStringLiteral("alta")), QStringLiteral("31/01/2024"));
    EXPECT_EQ(rs.Field(QStringLiteral("activo")), QVariant(true));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("notas"))); // memo files are not read
    // RecordNumber is the 1-based position in the file, and it counts deleted records.
    EXPECT_EQ(rs.Row().RecordNumber(), 1);

    rs.MoveNext();
    // This is 3, not 2, because stored record 2 is the deleted 1002.
    EXPECT_EQ(rs.Row().RecordNumber(), 3);
    EXPECT_EQ(rs.Text(QStringLiteral("nombre")), Q("CAÑA DE AZÚCAR"));
    EXPECT_EQ(rs.Text(QStringLiteral("color")), Q("MARRÓN"));
    // Text shows the number's value, not its padded field: "3.2" here, and "12.50" elsewhere reads
    // as "12.5".
    EXPECT_EQ(rs.Text(QStringLiteral("pventa")), QStringLiteral("3.2"));
    // A zero stored as digits is a number, not Null.
    EXPECT_EQ(rs.Num(QStringLiteral("ean")), 0);
    EXPECT_TRUE(rs.IsNull(QStringLiteral("alta")));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("activo"))); // "?"

    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("nombre")), QStringLiteral("arandela 6"));
    // Blank numbers, texts, an all-zero date and a blank logical are all Null, and Text gives an
    // empty QString for each.
    for (const char* empty : {"pventa", "color", "ean", "alta", "activo"}) {
        EXPECT_TRUE(rs.IsNull(QString::fromLatin1(empty))) << empty;
        EXPECT_EQ(rs.Text(QString::fromLatin1(empty)), QString()) << empty;
    }
    // Num of a Null field is 0.
    EXPECT_EQ(rs.Num(QStringLiteral("pventa")), 0);

    rs.MoveNext();
    EXPECT_EQ(rs.Num(QStringLiteral("codigo")), -7);
    EXPECT_EQ(rs.Num(QStringLiteral("pventa")), -0.5);
    EXPECT_EQ(rs.Field(QStringLiteral("activo")), QVariant(false));

    rs.MoveNext();
    // Past the last record the position is -1. Reading a field and moving further both throw.
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_THROW(rs.Field(QStringLiteral("codigo")), DbfError);
    EXPECT_THROW(rs.MoveNext(), DbfError);
    // After MoveFirst the recordset is readable again, so this throw comes from the unknown field
    // name alone.
    rs.MoveFirst();
    EXPECT_THROW(rs.Field(QStringLiteral("precio")), DbfError);
}

// The language driver byte in the header picks the code page used to decode texts.
TEST(DbaseTest, TextsFollowTheLanguageDriverCodePage) {
    struct Case {
        unsigned char driver;
        const char* bytes;
        const char* text;
        CodePage page;
    };
    const std::vector<Case> cases = {
        {0x00,
         "CA\xA5"
         "A AZ\xE9"
         "CAR caf\x82",
         "CAÑA AZÚCAR café", CodePage::Cp850},
        {0x02,
         "\xB5"
         "GUILA \xD6"
         "NDICE",
         "ÁGUILA ÍNDICE", CodePage::Cp850},
        {0x01,
         "ni\xA4"
         "o \x9A",
         "niño Ü", CodePage::Cp437},
        {0x03,
         "CA\xD1"
         "A AZ\xDA"
         "CAR caf\xE9 \x80",
         "CAÑA AZÚCAR café €", CodePage::Cp1252},
        {0x57,
         "ESPA\xD1"
         "A",
         "ESPAÑA", CodePage::Cp1252},
        {0x59,
         "\xBF"
         "QU\xC9?",
         "¿QUÉ?", CodePage::Cp1252},
        {0x64,
         "\x9D\xA2"
         "d\x9F",
         "Łódč", CodePage::Cp852},
        {0xC8,
         "\xA3\xF3"
         "d\xE8",
         "Łódč", CodePage::Cp1250},
        {0x65, "\x8C\xA8\xE0", "Мир", CodePage::Cp866},
        {0x66, "\x9B\x9D", "øØ", CodePage::Cp865},
        {0xC9, "\xCC\xE8\xF0", "Мир", CodePage::Cp1251},
        {0x4D, "ABC \xA5", "ABC Ñ", CodePage::Cp850}, // not kept here: read as the default
    };
    // Each case is a one-field table holding the given bytes. Both the page chosen and the decoded
    // text are checked.
    for (const Case& c : cases) {
        DbfWriter w;
        w.driver = c.driver;
        w.fields = {{"NOMBRE", 'C', 30, 0}};
        w.Add({c.bytes});
        const DbfTable table = Parse(w.Bytes());
        EXPECT_EQ(table.Codes(), c.page) << int(c.driver);
        EXPECT_EQ(table.Select().Text(QStringLiteral("nombre")), Q(c.text)) << int(c.driver);
    }
}

TEST(DbaseTest, SelectFiltersAndOrders) {
    DbfWriter w = Catalogue();
    // This row shares 1001's EAN, so that the bar-code search returns two records.
    w.Add({"1004", "NAVAJA", "N-2", "9", "", "8412345678905", "", "", ""});
    // 0xA5 is Ñ in CP850, the page this table reads in.
    w.Add({"1005", "\xA5OQUI", "N-3", "1", "", "", "", "", ""}); // ÑOQUI
    const DbfTable table = Parse(w.Bytes());

    // By code: one record.
    DbfRecordset byCode =
        table.Select([](const DbfRow& r) { return r.Num(QStringLiteral("codigo")) == 1003; },
                     QStringLiteral("codigo"));
    // The filter receives each live row. The order field is still checked even when only one row
    // passes.
    ASSERT_EQ(byCode.RecordCount(), 1);
    EXPECT_EQ(byCode.Text(QStringLiteral("refprove")), QStringLiteral("CA-1"));

    // By part of the name, upper-cased (Ñ is not N).
    const QString part = QStringLiteral("NA");
    // "CAÑA" does not match "NA" because Ñ is not N, and "arandela" has no "na" in it, so only
    // NABO and NAVAJA pass.
    const auto contains = [&part](const DbfRow& r) {
        return r.Text(QStringLiteral("nombre")).contains(part, Qt::CaseInsensitive);
    };
    EXPECT_EQ(Column(table.Select(contains, QStringLiteral("nombre")), QStringLiteral("nombre")),
              (std::vector<QString>{QStringLiteral("NABO"), QStringLiteral("NAVAJA")}));

    // By bar code: two records share one, kept in file order.
    EXPECT_EQ(
        Column(table.Select(
                   [](const DbfRow& r) { return r.Num(QStringLiteral("ean")) == 8412345678905.0; },
                   QStringLiteral("ean")),
               QStringLiteral("codigo")),
        (std::vector<QString>{QStringLiteral("1001"), QStringLiteral("1004")}));

    // Ordering: Null first, numbers by value, Ñ after N, dates by date.
    EXPECT_EQ(Column(table.Select({}, QStringLiteral("codigo")), QStringLiteral("codigo")),
              (std::vector<QString>{QStringLiteral("-7"), QStringLiteral("998"),
                                    QStringLiteral("1001"), QStringLiteral("1003"),
                                    QStringLiteral("1004"), QStringLiteral("1005")}));
    // The order is not by code point. Lowercase "arandela" comes before "CAÑA", and Ñ falls
    // between NAVAJA and TORNILLO instead of after T.
    EXPECT_EQ(Column(table.Select({}, QStringLiteral("nombre")), QStringLiteral("nombre")),
              (std::vector<QString>{QStringLiteral("arandela 6"), Q("CAÑA DE AZÚCAR"),
                                    QStringLiteral("NABO"), QStringLiteral("NAVAJA"), Q("ÑOQUI"),
                                    QStringLiteral("TORNILLO 4X40")}));
    // The blank price of 998 is Null and sorts first. After it come -0.5 (-7), 1 (1005), 3.2
    // (1003), 9 (1004) and 12.5 (1001).
    EXPECT_EQ(
        Column(table.Select({}, QStringLiteral("pventa")), QStringLiteral("pventa")),
        (std::vector<QString>{QString(), QStringLiteral("-0.5"), QStringLiteral("1"),
                              QStringLiteral("3.2"), QStringLiteral("9"), QStringLiteral("12.5")}));
    // As text, "31/12/1999" would sort after "31/01/2024". This expects the 2024 date last, so
    // ordering compares dates, not their text.
    EXPECT_EQ(Column(table.Select({}, QStringLiteral("alta")), QStringLiteral("alta")).back(),
              QStringLiteral("31/01/2024"));

    // The whole table, no order: file order; positions as the progress bar reads them.
    DbfRecordset all = table.Select();
    // AbsolutePosition is 0-based, so the last of six records is at 5.
    all.MoveLast();
    EXPECT_EQ(all.AbsolutePosition() + 1, 6);
    EXPECT_EQ(all.Text(QStringLiteral("codigo")), QStringLiteral("1005"));
    all.MoveFirst();
    EXPECT_EQ(all.Text(QStringLiteral("codigo")), QStringLiteral("1001"));

    // A filter that passes nothing gives a recordset that is at Eof from the start.
    EXPECT_TRUE(table.Select([](const DbfRow&) { return false; }).Eof());
    // An unknown order field is refused when Select is called, before any reading.
    EXPECT_THROW(table.Select({}, QStringLiteral("precio")), DbfError);
}

TEST(DbaseTest, FolderFindsTablesByNameIgnoringCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The file name is upper case while lookups use lower case.
    write(QStringLiteral("ARTICULO.DBF"), Catalogue().Bytes());
    write(QStringLiteral("leeme.txt"), "no es una tabla");
    // A directory whose name ends in .dbf, which must not count as a table.
    QDir(dir.path()).mkdir(QStringLiteral("copia.dbf"));

    DbfFolder folder(dir.path());
    // Only the .dbf files are tables: not a text file, nor a folder named like one.
    EXPECT_THROW(folder.Table(QStringLiteral("leeme")), DbfError);
    EXPECT_THROW(folder.Table(QStringLiteral("copia")), DbfError);
    // Both spellings find ARTICULO.DBF.
    EXPECT_EQ(folder.Table(QStringLiteral("articulo")).RecordCount(), 4);
    EXPECT_EQ(folder.Table(QStringLiteral("Articulo")).RecordCount(), 4);

    // A file rewritten at once with the same size is read again.
    QByteArray same = Catalogue().Bytes();
    // The new name is as long as the old one, so the file keeps its size. The folder must still
    // return the new contents.
    same.replace("TORNILLO 4X40", "TORNILLO 5X50");
    write(QStringLiteral("ARTICULO.DBF"), same);
    DbfRecordset first = folder.Table(QStringLiteral("articulo")).Select();
    EXPECT_EQ(first.Text(QStringLiteral("nombre")), QStringLiteral("TORNILLO 5X50"));

    // A changed file is read again.
    DbfWriter w = Catalogue();
    // This row has only two values. The count going from 4 to 5 shows the folder rereads the
    // changed file.
    w.Add({"2000", "NUEVO"});
    write(QStringLiteral("ARTICULO.DBF"), w.Bytes());
    EXPECT_EQ(folder.Table(QStringLiteral("articulo")).RecordCount(), 5);

    // Returns the DbfError number raised by the lookup, or 0 when no error is thrown.
    const auto number = [&folder](const QString& table) {
        try {
            folder.Table(table);
        } catch (const DbfError& e) {
            EXPECT_FALSE(e.Description().isEmpty());
            return e.Number();
        }
        return 0;
    };
    // A missing table, a directory named like a table and a non-.dbf file all give the same
    // number.
    EXPECT_EQ(number(QStringLiteral("clientes")), kDbfNoTable);
    EXPECT_EQ(number(QStringLiteral("copia")), kDbfNoTable); // a folder, not a table
    EXPECT_EQ(number(QStringLiteral("leeme")), kDbfNoTable);

    try {
        // Constructing a folder on a missing path already throws, and the description names the
        // path.
        DbfFolder missing(dir.filePath(QStringLiteral("dremhalt")));
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.Number(), kDbfNoFolder);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("dremhalt")));
    }
    // Reading a missing file directly throws as well.
    EXPECT_THROW(DbfTable::Read(dir.filePath(QStringLiteral("no_existe.dbf"))), DbfError);
}

TEST(DbaseTest, EndMarkIsOptionalAndExtraTextsAreTrimmed) {
    DbfWriter w;
    // The file is written without its closing end-of-file byte.
    w.endMark = false;
    // A 300-byte text field is wider than one length byte holds. 300 is 0x012C: 0x2C is the length
    // byte and 0x01 the decimals byte.
    w.fields = {{"NOMBRE", 'C', 300, 0}, {"PESO", 'F', 12, 3}};
    // Leading blanks are kept; only the padding after the text is trimmed.
    w.Add({"  LARGO" + QByteArray(280, 'x'), "1.5e2"});
    // Trailing NULs are trimmed like blanks, leaving "CORTO".
    w.Add({QByteArray("CORTO\0\0\0", 8), "-.25"});
    DbfTable table = Parse(w.Bytes());
    DbfRecordset rs = table.Select();
    EXPECT_EQ(table.Field(0).length, 300); // wide text: high byte of the length in the decimals
    EXPECT_EQ(rs.Text(QStringLiteral("nombre")), QStringLiteral("  LARGO") + QString(280, u'x'));
    // An 'F' field accepts an exponent: "1.5e2" reads as 150. The next record's ".25" with its
    // sign reads as -0.25.
    EXPECT_EQ(rs.Num(QStringLiteral("peso")), 150);
    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("nombre")), QStringLiteral("CORTO"));
    EXPECT_EQ(rs.Num(QStringLiteral("peso")), -0.25);

    // With a memo version byte and the end mark back, both records still read.
    w.version = 0x83; // with a memo file
    w.endMark = true;
    EXPECT_EQ(Parse(w.Bytes()).RecordCount(), 2);
}

// What the writer puts in a file reads back the same, texts in the table's code page; every
// high byte of every page survives the way there and back.
TEST(DbaseTest, WrittenTablesReadBack) {
    // For each single-byte page, all 128 high bytes are decoded and then encoded again, and must
    // come back unchanged.
    for (const CodePage page :
         {CodePage::Cp437, CodePage::Cp850, CodePage::Cp852, CodePage::Cp865, CodePage::Cp866,
          CodePage::Cp1250, CodePage::Cp1251, CodePage::Cp1252}) {
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            high += char(b);
        EXPECT_EQ(EncodeCodePage(page, DecodeCodePage(page, high)), high) << int(page);
    }
    // Ñ is 0xA5 in CP850. The euro sign has no CP850 byte and becomes "?".
    EXPECT_EQ(EncodeCodePage(CodePage::Cp850, Q("Ñu € x")), QByteArray("\xA5u ? x"));
    // One character outside the page, one "?", even when it takes two 16-bit units.
    EXPECT_EQ(EncodeCodePage(CodePage::Cp1252, Q("a\U0001F600b€")), QByteArray("a?b\x80"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both drivers are written to a file and read back through a folder.
    for (const unsigned char driver : {0x00, 0x03}) {
        DbfWriter w;
        w.driver = driver;
        w.updated = QDate(2026, 3, 15);
        w.fields = {{"CODIGO", 'N', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"PVENTA", 'N', 8, 2}};
        // Encode converts the text into the writer's own code page, so the raw bytes match the
        // driver.
        w.Add({"7", w.Encode(Q("CAÑA DE AZÚCAR")), "12.50"});
        w.Add({"8", w.Encode(Q("BORRADO"))}, true);
        w.Add({"9", w.Encode(Q("piñón")), ""});
        const QString path = dir.filePath(QStringLiteral("articulo.dbf"));
        WriteDbf(path, w);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Header bytes 1 to 3 hold the update date as years since 1900, month and day.
        EXPECT_EQ(bytes.mid(1, 3), QByteArray("\x7E\x03\x0F"));
        // 32 bytes of header, three 32-byte descriptors and a terminator, then three 35-byte
        // records and an end mark: 235 bytes. The deleted record is still stored.
        EXPECT_EQ(bytes.size(), 32 + 3 * 32 + 1 + 3 * (1 + 6 + 20 + 8) + 1);

        DbfRecordset rs = DbfFolder(dir.path()).Table(QStringLiteral("articulo")).Select();
        // The deleted row is written but not read back.
        ASSERT_EQ(rs.RecordCount(), 2) << int(driver);
        EXPECT_EQ(rs.Text(QStringLiteral("nombre")), Q("CAÑA DE AZÚCAR"));
        EXPECT_EQ(rs.Num(QStringLiteral("pventa")), 12.5);
        rs.MoveNext();
        EXPECT_EQ(rs.Num(QStringLiteral("codigo")), 9);
        EXPECT_EQ(rs.Text(QStringLiteral("nombre")), Q("piñón"));
        // The empty price string is written as blanks, which read as Null.
        EXPECT_TRUE(rs.IsNull(QStringLiteral("pventa")));
    }

    try {
        // Writing into a directory that does not exist throws kDbfCannotWrite, and the description
        // names the file.
        WriteDbf(dir.filePath(QStringLiteral("no/existe.dbf")), DbfWriter());
        FAIL() << "no error";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.Number(), kDbfCannotWrite);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("existe.dbf")));
    }
}

// Every damaged file is refused with a numbered Spanish error, never read past its end.
TEST(DbaseTest, DamagedFilesAreRefused) {
    const QByteArray good = Catalogue().Bytes();
    // 321 bytes: header, nine descriptors and the terminator.
    const int headerLength = 32 + 32 * 9 + 1;
    const int recordLength = 1 + 8 + 30 + 12 + 10 + 10 + 13 + 8 + 1 + 10;
    // Each helper returns a closure that performs one change to the bytes. Header numbers sit at
    // offset 4 (record count, 32-bit), 8 (header length) and 10 (record length).
    const auto set16 = [](int at, int v) { return [at, v](QByteArray& b) { Put16(b, at, v); }; };
    const auto set32 = [](int at, quint32 v) {
        return [at, v](QByteArray& b) { Put32(b, at, v); };
    };
    const auto setByte = [](qsizetype at, char v) { return [at, v](QByteArray& b) { b[at] = v; }; };
    // Byte offset of a stored record's byte, counting records from 0 and deleted ones included.
    // field(2, 0) = 321 + 206 = 527 is the deletion flag of the third stored record, 1003.
    const auto field = [&](int record, int offset) {
        return qsizetype(headerLength) + qsizetype(record) * recordLength + offset;
    };
    // Rebuilds the whole file from a changed writer. This is used when the damage needs a header
    // that agrees with itself.
    const auto writer = [](const std::function<void(DbfWriter&)>& change) {
        return [change](QByteArray& b) {
            DbfWriter w = Catalogue();
            change(w);
            b = w.Bytes();
        };
    };
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        int number;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty file", [](QByteArray& b) { b.clear(); }, kDbfDamaged, "vacío"},
        {"cut inside the header", [](QByteArray& b) { b.truncate(20); }, kDbfDamaged, "cortado"},
        {"not a dBase file", setByte(0, 'P'), kDbfNotDbase, "no es una tabla dBase"},
        {"dBase 7 layout", setByte(0, 0x04), kDbfNotDbase, "no es una tabla dBase"},
        {"header longer than the file", set16(8, 0xFFFF), kDbfDamaged, "cabecera"},
        {"header of the bare 32 bytes", set16(8, 32), kDbfDamaged, "cabecera"},
        {"header shorter than its fields", set16(8, 32 + 32 * 4), kDbfDamaged, "descriptores"},
        {"header one byte short", set16(8, headerLength - 1), kDbfDamaged, "descriptores"},
        {"header one byte long", set16(8, headerLength + 1), kDbfDamaged, "cabecera"},
        {"header padded with a NUL",
         [&](QByteArray& b) {
             // The header length grows by one together with the inserted NUL, so the records still
             // start where it says. This case must read normally.
             b.insert(headerLength, '\0');
             Put16(b, 8, headerLength + 1);
         },
         0, ""},
        {"no end of the descriptors", setByte(headerLength - 1, 'X'), kDbfDamaged, "descriptores"},
        {"record count beyond the file", set32(4, 6), kDbfDamaged, "anuncia 6 registros"},
        {"huge record count", set32(4, 0xFFFFFFFF), kDbfDamaged, "cortado"},
        {"file cut in a record", [&](QByteArray& b) { b.truncate(field(4, 3)); }, kDbfDamaged,
         "cortado"},
        {"record length one more", set16(10, recordLength + 1), kDbfDamaged,
         "longitud de registro"},
        {"record length zero", set16(10, 0), kDbfDamaged, "longitud de registro"},
        {"no fields", writer([](DbfWriter& w) { w.fields.clear(); }), kDbfDamaged,
         "no tiene campos"},
        {"field of length 0", setByte(32 + 32 + 16, 0), kDbfDamaged, "longitud 0"},
        {"field without a name", setByte(32, 0), kDbfDamaged, "no tiene nombre"},
        {"date field of 7", writer([](DbfWriter& w) { w.fields[6].length = 7; }), kDbfDamaged,
         "ALTA"},
        {"logical field of 2", writer([](DbfWriter& w) { w.fields[7].length = 2; }), kDbfDamaged,
         "ACTIVO"},
        // A name from the file is text, never a place for the message's own values.
        {"date field of 7 named %1%2", writer([](DbfWriter& w) {
             // Descriptor 6 is ALTA. A date must be 8 bytes long, so 7 is refused.
             w.fields[6].name = "%1%2";
             w.fields[6].length = 7;
         }),
         kDbfDamaged, "el campo %1%2 de tipo D no puede medir 7"},
        {"bad deletion flag", setByte(field(2, 0), 'X'), kDbfDamaged, "registro 3"},
    };
    // Every case starts again from an undamaged copy.
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        // Number 0 marks a change that must parse, and the first record must read as written.
        if (c.number == 0) {
            // Not damage after all.
            EXPECT_EQ(Parse(bytes).Select().Text(QStringLiteral("nombre")),
                      QStringLiteral("TORNILLO 4X40"))
                << c.what;
            continue;
        }
        try {
            Parse(bytes);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DbfError& e) {
            // The expected number and text fragment are checked on the error that was thrown.
            EXPECT_EQ(e.Number(), c.number) << c.what << ": " << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(Q(c.says)))
                << c.what << ": " << e.Description().toStdString();
            // Every message names the file passed to Parse.
            EXPECT_TRUE(e.Description().contains(QStringLiteral("articulo.dbf"))) << c.what;
        }
    }
}

// A value that is not one of its field's type reads as an empty field; the table, the record's
// other values and the other records read as written. Numbers of asterisks are how dBase and
// GIS tools write an empty number or one too big for its field.
TEST(DbaseTest, BadValuesReadAsEmptyAndNeverRefuseTheTable) {
    // Indices are into the catalogue's fields: 0 CODIGO, 3 PVENTA, 5 EAN, 6 ALTA and 7 ACTIVO.
    const struct {
        const char* what;
        int field;
        const char* bytes;
    } cases[] = {
        {"asterisks in a price", 3, "**********"}, {"a few asterisks", 3, "   ***"},
        {"asterisks in a code", 0, "********"},    {"blanks", 5, "             "},
        {"letters in a number", 0, "10a1"},        {"two signs", 3, "--1"},
        {"a number and asterisks", 3, "12*"},      {"not a day", 6, "20240230"},
        {"letters in a date", 6, "2024-1-1"},      {"bad logical", 7, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DbfWriter w = Catalogue();
        // Only the first record's raw bytes for the one field are replaced.
        w.rows[0].values[size_t(c.field)] = c.bytes;
        const DbfTable table = Parse(w.Bytes());
        EXPECT_EQ(table.RecordCount(), 4);
        DbfRecordset rs = table.Select();
        // FieldAt reads by index, and the bad value is a null QVariant.
        EXPECT_TRUE(rs.Row().FieldAt(c.field).isNull());
        EXPECT_EQ(rs.Text(table.Field(c.field).name), QString());
        EXPECT_EQ(rs.Text(QStringLiteral("nombre")), QStringLiteral("TORNILLO 4X40"));
        // PVENTA is checked only when it is not the damaged field.
        if (c.field != 3) {
            EXPECT_EQ(rs.Text(QStringLiteral("pventa")), QStringLiteral("12.5"));
        }
        rs.MoveNext();
        // The second live record, 1003, is not affected.
        EXPECT_EQ(rs.Num(QStringLiteral("codigo")), 1003);
        // Searching and ordering by the field go on: the empty value is Null.
        EXPECT_EQ(table.Select({}, table.Field(c.field).name).RecordCount(), 4);
    }
}

// A table that names no code page is read in the one its .cpg names, else in the one its texts
// show. A table that names one is read in it whatever a .cpg says.
TEST(DbaseTest, CodePageOfATableThatNamesNone) {
    // A driver of 0 names no page; 0x02 and 0x57 name one. The cpg field stands for the contents
    // of a .cpg file, and an empty one means none.
    const struct {
        const char* what;
        unsigned char driver;
        std::vector<QByteArray> texts;
        const char* cpg;
        CodePage page;
        const char* first;
    } cases[] = {
        {"Windows-1252", 0, {"NI\xD1O", "CAMI\xD3N \xC1GUILA"}, "", CodePage::Cp1252, "NIÑO"},
        {"CP850", 0, {"NI\xA5O", "CAMI\xE0N \xB5GUILA"}, "", CodePage::Cp850, "NIÑO"},
        {"UTF-8", 0, {"NI\xC3\x91O", "CAMI\xC3\x93N"}, "", CodePage::Utf8, "NIÑO"},
        {"UTF-8 with a sign", 0, {"\xE2\x82\xAC 5", "A"}, "", CodePage::Utf8, "€ 5"},
        {"ASCII only", 0, {"NINO", "CAMION"}, "", CodePage::Cp850, "NINO"},
        // A writer that cut the text to the field by bytes, in the middle of a character.
        {"UTF-8 cut by the field",
         0,
         {"ABCDEFGHIJKLMNOP \xC3\x91\xC3", "CAMI\xC3\x93N"},
         "",
         CodePage::Utf8,
         "ABCDEFGHIJKLMNOP Ñ"},
        {"UTF-8 cut after a blank",
         0,
         {"ABCDEFGHIJKLMNOPQR \xC3", "CAMI\xC3\x93N"},
         "",
         CodePage::Utf8,
         "ABCDEFGHIJKLMNOPQR"},
        {"not UTF-8 after all", 0, {"NI\xC3\x91O", "CAMI\xD3N"}, "", CodePage::Cp1252, "NIÃ‘O"},
        {"a tie: CP850", 0, {"\xE9", "A"}, "", CodePage::Cp850, "Ú"},
        {".cpg 1252", 0, {"NI\xA5O", "A"}, "1252", CodePage::Cp1252, "NI¥O"},
        {".cpg ANSI 1252", 0, {"NI\xD1O", "A"}, "ANSI 1252\r\n", CodePage::Cp1252, "NIÑO"},
        {".cpg UTF-8", 0, {"NI\xC3\x91O", "A"}, "UTF-8\n", CodePage::Utf8, "NIÑO"},
        {".cpg ISO-8859-1", 0, {"NI\xD1O", "A"}, "ISO-8859-1", CodePage::Cp1252, "NIÑO"},
        {".cpg CP850", 0, {"NI\xD1O", "A"}, "850", CodePage::Cp850, "NIÐO"},
        {".cpg unknown", 0, {"NI\xD1O", "A"}, "KOI8-R", CodePage::Cp1252, "NIÑO"},
        {"named 850, .cpg ignored", 0x02, {"NI\xA5O", "A"}, "UTF-8", CodePage::Cp850, "NIÑO"},
        {"named 1252, UTF-8 bytes", 0x57, {"NI\xC3\x91O", "A"}, "", CodePage::Cp1252, "NIÃ‘O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DbfWriter w;
        w.driver = c.driver;
        // Two rows per case, so detection can look beyond the first text.
        w.fields = {{"NOMBRE", 'C', 20, 0}, {"PVENTA", 'N', 8, 2}};
        for (const QByteArray& text : c.texts)
            w.Add({text, "1.50"});
        // The third argument stands for the text of a .cpg beside the table.
        const DbfTable table =
            DbfTable::FromBytes(w.Bytes(), QStringLiteral("articulo.dbf"), c.cpg);
        EXPECT_EQ(table.Codes(), c.page);
        EXPECT_EQ(table.Select().Text(QStringLiteral("nombre")), Q(c.first));
    }

    // Read from a folder, the .cpg beside the table counts, whatever its letter case.
    QTemporaryDir dir;
    // Its only high byte is 0xA5, and with no .cpg the table reads as CP850.
    DbfWriter w;
    w.fields = {{"NOMBRE", 'C', 20, 0}};
    w.Add({"NI\xA5O"});
    WriteDbf(dir.filePath(QStringLiteral("articulo.dbf")), w);
    DbfFolder folder(dir.path());
    EXPECT_EQ(folder.Table(QStringLiteral("articulo")).Codes(), CodePage::Cp850);
    QFile cpg(dir.filePath(QStringLiteral("ARTICULO.CPG")));
    ASSERT_TRUE(cpg.open(QIODevice::WriteOnly));
    cpg.write("1252");
    cpg.close();
    // The .dbf is unchanged, yet the page follows the newly written .cpg, so the folder's lookup
    // takes the .cpg into account.
    EXPECT_EQ(folder.Table(QStringLiteral("articulo")).Codes(), CodePage::Cp1252);
    // Another table's .cpg is not this one's.
    ASSERT_TRUE(cpg.rename(dir.filePath(QStringLiteral("articulos.cpg"))));
    // After the rename the .cpg's base name differs, and the table goes back to the page its texts
    // show.
    EXPECT_EQ(folder.Table(QStringLiteral("articulo")).Codes(), CodePage::Cp850);
}

} // namespace

namespace {

// Tables written by other programs (tests/data/dbase/make-fixtures): the same three articles,
// read in the code page each writer used, the empty price Null whether written blank or as
// asterisks (LibreOffice writes 0 for an empty cell).
TEST(DbaseTest, TablesOfOtherWritersReadAsWritten) {
    // emptyIsZero marks a writer whose empty numbers read as "0" rather than Null.
    const struct {
        const char* file;
        CodePage page;
        bool emptyIsZero;
    } cases[] = {
        {"pydbf-cp850.dbf", CodePage::Cp850, false},   // named in the header
        {"pydbf-cp1252.dbf", CodePage::Cp1252, false}, // named in the header
        {"pyshp-utf8.dbf", CodePage::Utf8, false},     // none named, no .cpg
        {"pyshp-cp1252.dbf", CodePage::Cp1252, false}, // none named, no .cpg
        {"gdal-utf8.dbf", CodePage::Utf8, false},      // its .cpg
        {"gdal-cp1252.dbf", CodePage::Cp1252, false},  // its .cpg
        {"libreoffice.dbf", CodePage::Cp1252, true},   // none named, no .cpg
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file is read from the test data directory with DbfTable::Read, so any .cpg beside
        // it is seen.
        const DbfTable table = DbfTable::Read(TestData("dbase/") + QString::fromLatin1(c.file));
        EXPECT_EQ(table.Codes(), c.page);
        ASSERT_EQ(table.RecordCount(), 3);
        // Ordered by name: CAMIÓN, then NIÑO, then PIÑA.
        DbfRecordset rs = table.Select({}, QStringLiteral("nombre"));
        const auto row = [&rs] {
            return QStringList{
                rs.Text(QStringLiteral("codigo")),   rs.Text(QStringLiteral("nombre")),
                rs.Text(QStringLiteral("refprove")), rs.Text(QStringLiteral("pventa")),
                rs.Text(QStringLiteral("color")),    rs.Text(QStringLiteral("ean"))};
        };
        // The first record's price and EAN are empty, so they read as "0" only where the writer
        // stored zeros.
        const QString empty = c.emptyIsZero ? QStringLiteral("0") : QString();
        EXPECT_EQ(row(), (QStringList{QStringLiteral("10011"), Q("CAMIÓN ÁGUILA"),
                                      QStringLiteral("CA-2"), empty, QString(), empty}));
        rs.MoveNext();
        EXPECT_EQ(row(), (QStringList{QStringLiteral("10010"), Q("NIÑO CAÑA DE AZÚCAR"),
                                      QStringLiteral("NC-1"), QStringLiteral("3.95"),
                                      QStringLiteral("ROJO"), QStringLiteral("8437009001011")}));
        rs.MoveNext();
        EXPECT_EQ(row(), (QStringList{QStringLiteral("10012"), Q("PIÑA ¿QUÉ? ÜÉ"),
                                      QStringLiteral("PQ-3"), QStringLiteral("12.5"),
                                      QStringLiteral("VERDE"), QStringLiteral("8437009001028")}));
    }

    // pyshp cuts a text to its field by bytes, through a character: the table is still UTF-8
    // and the cut character goes.
    const DbfTable cortado = DbfTable::Read(TestData("dbase/pyshp-cortado.dbf"));
    // The byte cut does not make the table fall back to a single-byte page: it stays UTF-8, and
    // the broken character is dropped.
    EXPECT_EQ(cortado.Codes(), CodePage::Utf8);
    EXPECT_EQ(Column(cortado.Select(), QStringLiteral("nombre")),
              (std::vector<QString>{Q("NIÑOS Á"), Q("CAMIÓN")}));
}

} // namespace
