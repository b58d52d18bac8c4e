// libFuzzer target for the dBase table reader (scripts/fuzz-dbase builds and runs it; it is not
// part of the test binaries). Any bytes either open as a table or are refused with a DbfError;
// once a table is open, reading and ordering its records must never fail.
#include "common/dbase.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Spec {
    const char* name;
    char type;
    int length;
    int decimals;
};

// A valid table to start the fuzzer from, so that it does not have to discover the layout.
QByteArray Table(unsigned char version, unsigned char driver, const std::vector<Spec>& fields,
                 const std::vector<std::string>& records) {
    int recordLength = 1;
    for (const Spec& f : fields)
        recordLength += f.length;
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray out(32, '\0');
    out[0] = char(version);
    out[4] = char(records.size());
    out[8] = char(headerLength & 0xFF);
    out[9] = char(headerLength >> 8);
    out[10] = char(recordLength & 0xFF);
    out[11] = char(recordLength >> 8);
    out[29] = char(driver);
    for (const Spec& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(f.name)), f.name);
        d[11] = f.type;
        d[16] = char(f.length & 0xFF);
        d[17] = char(f.type == 'C' ? f.length >> 8 : f.decimals);
        out += d;
    }
    out += char(0x0D);
    for (const std::string& r : records) {
        QByteArray record = QByteArray::fromStdString(r);
        record.resize(recordLength, ' ');
        out += record;
    }
    out += char(0x1A);
    return out;
}

void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    const std::vector<Spec> catalogue = {{"CODIGO", 'N', 8, 0}, {"NOMBRE", 'C', 20, 0},
                                         {"PVENTA", 'N', 8, 2}, {"EAN", 'N', 13, 0},
                                         {"ALTA", 'D', 8, 0},   {"ACTIVO", 'L', 1, 0}};
    const std::vector<QByteArray> seeds = {
        Table(0x03, 0x00, catalogue,
              {"     1001TORNILLO 4X40          12.508412345678905 20240131T",
               "*    1002BORRADO                1.00            0 20240101F",
               "     1003CA\xA5"
               "A DE AZ\xE9"
               "CAR        3.2            0         ?",
               "      -7nabo                   -0.5                00000000 "}),
        Table(0x83, 0x03, {{"NOMBRE", 'C', 300, 0}, {"PESO", 'F', 12, 3}, {"NOTAS", 'M', 10, 0}},
              {" CAF\xC9" + std::string(296, ' ') + "     1.5e2       1"}),
        Table(0x8B, 0x57, {{"A", 'C', 1, 0}}, {}),
        Table(0xF5, 0x64, {{"X", 'L', 1, 0}, {"Y", 'D', 8, 0}, {"Z", 'G', 10, 0}},
              {" Y19991231", " n        "}),
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(QStringLiteral("%1/seed%2.dbf").arg(folder).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString seeds = qEnvironmentVariable("CORVALENT_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        WriteSeeds(seeds);
        std::exit(0);
    }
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
