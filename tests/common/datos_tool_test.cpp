// The data tool run as a user runs it: its usage on --help, a mistyped option refused without
// making anything, a folder that has its data file already refused under the number of its own,
// and a run that fails leaving nothing that would stop the next one.
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

struct Salida {
    int code = -1;
    QString out, err;
};

class DatosToolTest : public ::testing::Test {
protected:
    // The tool run in the test's folder; `fileLimit` > 0: its files cannot grow past that many
    // bytes, as on a full disk.
    Salida Tool(const QStringList& args, rlim_t fileLimit = 0) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        if (fileLimit > 0)
            p.setChildProcessModifier([fileLimit] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{fileLimit, fileLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        p.start(QStringLiteral(CORVALENT_DATOS_TOOL), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    QStringList Entries(const QString& sub = {}) const {
        return QDir(QDir(dir.path()).filePath(sub))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(DatosToolTest, HelpAndUnknownOptionsMakeNothing) {
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"tienda", "--help"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Salida r = Tool(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("uso: corvalent-datos <carpeta> [--demo]\n")))
            << r.out.toStdString();
        EXPECT_TRUE(Entries().isEmpty()) << Entries().join(u' ').toStdString();
    }
    const struct {
        QStringList args;
        const char* dice;
    } refused[] = {
        {{"--ayuda"}, "corvalent-datos: opción desconocida: --ayuda\n\nuso: "},
        {{"-x", "tienda"}, "corvalent-datos: opción desconocida: -x\n\nuso: "},
        {{"tienda", "--dem"}, "corvalent-datos: opción desconocida: --dem\n\nuso: "},
        {{"tienda", "otra"}, "corvalent-datos: sobra el argumento: otra\n\nuso: "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Salida r = Tool(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.dice))) << r.err.toStdString();
        EXPECT_TRUE(Entries().isEmpty()) << Entries().join(u' ').toStdString();
    }
}

// A folder that has its datos.mdb is refused under the number of a file that is there already,
// the file left as it was.
TEST_F(DatosToolTest, AnExistingDataFileIsRefusedWithItsOwnNumber) {
    ASSERT_EQ(Tool({"tienda"}).code, 0);
    const QString datos = QDir(dir.path()).filePath(QStringLiteral("tienda/datos.mdb"));
    const QByteArray before = [&] {
        QFile f(datos);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    for (const QStringList& args : {QStringList{"tienda"}, QStringList{"tienda", "--demo"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Salida r = Tool(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QStringLiteral("Error 58: El archivo 'tienda/datos.mdb' ya existe\n"));
        EXPECT_EQ(Entries(QStringLiteral("tienda")), QStringList({"datos.mdb"}));
        QFile f(datos);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// A demo shop that cannot be made (the disk full, no room for its catalogue) leaves no
// datos.mdb behind, nor the folder it made: the next try, once the fault is gone, succeeds.
TEST_F(DatosToolTest, AFailedRunLeavesNothingThatStopsTheNext) {
    const Salida full = Tool({"tienda", "--demo"}, 64 * 1024);
    EXPECT_EQ(full.code, 1);
    EXPECT_FALSE(full.err.isEmpty());
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(u' ').toStdString();
    EXPECT_EQ(Tool({"tienda", "--demo"}).code, 0);
    EXPECT_EQ(Entries(QStringLiteral("tienda")), QStringList({"datos.mdb", "dremhalt"}));
    // Nor any of several levels of folders made for it.
    EXPECT_EQ(Tool({"nueva/otra/tienda", "--demo"}, 64 * 1024).code, 1);
    EXPECT_EQ(Entries(), QStringList({"tienda"}));

    // A file where the catalogue's folder goes, in a folder that was there before.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sucursal")));
    QFile blocking(QDir(dir.path()).filePath(QStringLiteral("sucursal/dremhalt")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    const Salida blocked = Tool({"sucursal", "--demo"});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_EQ(Entries(QStringLiteral("sucursal")), QStringList({"dremhalt"}));
    ASSERT_TRUE(blocking.remove());
    const Salida again = Tool({"sucursal", "--demo"});
    EXPECT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(Entries(QStringLiteral("sucursal")), QStringList({"datos.mdb", "dremhalt"}));
}

} // namespace
