// libFuzzer target for the dBase table reader (scripts/fuzz-dbase builds and runs it; it is not
// part of the test binaries). Any bytes either open as a table or are refused with a DbfError;
// once a table is open, reading and ordering its records must never fail.
#include "common/dbase.h"
#include "fuzz_seeds.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Valid tables to start the fuzzer from, so that it does not have to discover the layout.
void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    std::vector<DbfWriter> seeds(4);
    DbfWriter& catalogue = seeds[0];
    catalogue.fields = {{"CODIGO", 'N', 8, 0}, {"NOMBRE", 'C', 20, 0}, {"PVENTA", 'N', 8, 2},
                        {"EAN", 'N', 13, 0},   {"ALTA", 'D', 8, 0},    {"ACTIVO", 'L', 1, 0}};
    catalogue.Add({"1001", "TORNILLO 4X40", "12.50", "8412345678905", "20240131", "T"});
    catalogue.Add({"1002", "BORRADO", "1.00", "0", "20240101", "F"}, true);
    catalogue.Add({"1003",
                   "CA\xA5"
                   "A DE AZ\xE9"
                   "CAR",
                   "3.2", "0", "", "?"});
    catalogue.Add({"-7", "nabo", "-0.5", "", "00000000", " "});

    DbfWriter& wide = seeds[1];
    wide.version = 0x83;
    wide.driver = 0x03;
    wide.fields = {{"NOMBRE", 'C', 300, 0}, {"PESO", 'F', 12, 3}, {"NOTAS", 'M', 10, 0}};
    wide.Add({"CAF\xC9", "1.5e2", "1"});

    seeds[2].version = 0x8B;
    seeds[2].driver = 0x57;
    seeds[2].fields = {{"A", 'C', 1, 0}};

    DbfWriter& other = seeds[3];
    other.version = 0xF5;
    other.driver = 0x64;
    other.fields = {{"X", 'L', 1, 0}, {"Y", 'D', 8, 0}, {"Z", 'G', 10, 0}};
    other.Add({"Y", "19991231"});
    other.Add({"n"});

    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(QStringLiteral("%1/seed%2.dbf").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i].Bytes());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DbfTable table;
    try {
        table = DbfTable::FromBytes(bytes, QStringLiteral("fuzz.dbf"));
    } catch (const DbfError& e) {
        if (e.Number() == 0 || e.Description().isEmpty())
            std::abort();
        return 0;
    }
    // Not caught: an error here is a finding.
    for (int f = 0; f < table.FieldCount(); ++f) {
        DbfRecordset rs = table.Select({}, table.Field(f).name);
        if (rs.RecordCount() != table.RecordCount())
            std::abort();
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QString name = rs.FieldName(i);
                rs.Row().FieldAt(i);
                rs.Text(name);
                rs.Num(name);
            }
        }
    }
    return 0;
}
