/*
 * Builds each test's program folder from a per-process template database, opens it as the shared
 * connection and fixes the clock. TearDown runs the step registered with AtTearDown and then
 * undoes these. The query helpers read through that shared connection and turn values into text
 * for easy comparison.
 */
#include "support/fixture.h"

#include "common/clock.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/values.h"

#include <QDir>
#include <QFile>
#include <string_view>

namespace {
// One step for the whole process: once set, it runs after every later test until it is replaced.
std::function<void()> g_tearDown;

// Building the schema once and copying the file is much quicker than running it per test.
QString Template(bool demo) {
    // Static, so both templates live for the whole run and each is built only on its first use.
    static QTemporaryDir templates;
    const QString path =
        templates.filePath(demo ? QStringLiteral("demo.mdb") : QStringLiteral("empty.mdb"));
    if (!QFile::exists(path))
        CrearDatos(path, demo);
    return path;
}
} // namespace

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    SetProgramFolder(dir_.path());
    const QString db = FilePath(QStringLiteral("datos.mdb"));
    ASSERT_TRUE(QFile::copy(Template(demo_), db));
    // QFile::copy carries over the template's permissions, so the copy is made readable and
    // writable for its owner explicitly.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(QStringLiteral("config.ini"), "TORVELANDI\nCENTRAL\n");
    SetDb(Database::Open(db));
    Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
}

void AtTearDown(std::function<void()> step) {
    g_tearDown = std::move(step);
}

void ProgramFolderTest::TearDown() {
    // Runs before the connection is dropped, so the step still has a database.
    if (g_tearDown)
        g_tearDown();
    SetDb(nullptr);
    Clock::Set(QDateTime());
    SetProgramFolder(QString());
}

QString ProgramFolderTest::FilePath(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

void ProgramFolderTest::WriteFile(const QString& name, const QByteArray& content) const {
    QFile file(FilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

std::vector<QStringList> ProgramFolderTest::Rows(const QString& sql, const QVariantList& params) {
    std::vector<QStringList> out;
    for (Recordset rs = Db().OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.FieldAt(i);
            // Doubles go through NumStr, so numbers always come out in one fixed text form.
            if (v.isNull())
                row << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::Double)
                row << NumStr(v.toDouble());
            else
                row << v.toString();
        }
        out.push_back(row);
    }
    return out;
}

int ProgramFolderTest::Count(const QString& table) {
    // The table name is pasted into the SQL as text, so it must be a plain table name.
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return static_cast<int>(rs.Num(QStringLiteral("n")));
}

QStringList ProgramFolderTest::Columns(const char* table) {
    QStringList names;
    for (const QStringList& row : Rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                       {QString::fromLatin1(table)}))
        names << row[0];
    return names;
}

QStringList Suffixed(const char* suffix, const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << n + QString::fromLatin1(suffix);
    return out;
}

QStringList Suffixed(const char* suffix, std::initializer_list<const char*> names) {
    QStringList words;
    for (const char* n : names)
        words << QString::fromLatin1(n);
    return Suffixed(suffix, words);
}

bool OnlyListingTests(int argc, char** argv) {
    // Any argument that starts with the listing flag counts, whatever follows it.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--gtest_list_tests"))
            return true;
    // Reached only when the tests really run; the offscreen platform is chosen only if none is set
    // already.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return false;
}
