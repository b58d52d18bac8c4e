// No file is written through a symbolic link: every kind of writer of the program, faced with a
// link where its file goes (to a file of the user's, or dangling), refuses with the same Spanish
// message and leaves the link's target as it was (or not created). And a whole file written
// beside its place takes it in one step, or not at all; lines are appended whole or not at all;
// and what a writer killed half way left under its hidden names is cleared by the next one.
#include "common/archive.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/dbase.h"
#include "common/files.h"
#include "support/archive_files.h"
#include "support/file_size_limit.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

class FilesTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Hidden() const {
        return QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
};

TEST_F(FilesTest, NoWriterGoesThroughALink) {
    Write(QStringLiteral("para_empaquetar.txt"), "datos");
    ZipWriter zip;
    zip.Add("destino", "del archivo comprimido");
    Write(QStringLiteral("archivo.zip"), zip.Bytes());
    const auto db = Database::Create(Path(QStringLiteral("origen.mdb")));

    const struct {
        const char* writer;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"AppendText (registros de errores)",
         [](const QString& p) { AppendText(p, {QStringLiteral("error")}); }},
        {"WriteWholeFile (ficheros del paquete)",
         [](const QString& p) { WriteWholeFile(p, "texto del paquete"); }},
        {"ReplaceFile (copias y paquetes)",
         [&](const QString& p) {
             Write(QStringLiteral("nuevo"), "nuevo");
             ReplaceFile(Path(QStringLiteral("nuevo")), p);
         }},
        {"PackFiles (archivos comprimidos)",
         [&](const QString& p) { PackFiles(p, {Path(QStringLiteral("para_empaquetar.txt"))}); }},
        {"Unpack (paquete recibido)",
         [&](const QString&) {
             UnpackArchive(Path(QStringLiteral("archivo.zip")), {QStringLiteral("destino")},
                           dir.path());
         }},
        {"WriteDbf", [](const QString& p) { WriteDbf(p, DbfWriter{}); }},
        {"CompactInto (compdatos.mdb, datos.bak)", [&](const QString& p) { db->CompactInto(p); }},
        {"BackupInto (datos.tmp)", [&](const QString& p) { db->BackupInto(p); }},
        {"CrearDatos (datos.mdb)", [](const QString& p) { CrearDatos(p, false); }},
    };
    for (const auto& w : writers) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(w.writer) + (dangling ? ", enlace roto" : ", enlace"));
            const QString link = Path(QStringLiteral("destino"));
            QFile::remove(link);
            QFile::remove(Path(QStringLiteral("fuera.txt")));
            if (!dangling)
                Write(QStringLiteral("fuera.txt"), "intacto");
            ASSERT_TRUE(QFile::link(Path(QStringLiteral("fuera.txt")), link));
            try {
                w.write(link);
                ADD_FAILURE() << "written";
            } catch (const AppError& e) {
                EXPECT_TRUE(e.Number() == kEsEnlace || e.Number() == kZipUnsafeName) << e.Number();
                EXPECT_EQ(e.Description(), LinkRefusal(link));
            }
            EXPECT_EQ(Read(QStringLiteral("fuera.txt")), dangling ? "<missing>" : "intacto");
            EXPECT_TRUE(IsLink(link));
            EXPECT_TRUE(Hidden().isEmpty()) << Hidden().join(u' ').toStdString();
        }
    }
    EXPECT_EQ(LinkRefusal(QStringLiteral("/p/recibir/pedidoC.txt")),
              QStringLiteral("No se escribe '/p/recibir/pedidoC.txt': es un enlace simbólico, y "
                             "el programa nunca escribe a través de un enlace. Borre el enlace "
                             "(o cámbielo por un archivo normal) y vuelva a intentarlo."));
}

TEST_F(FilesTest, ANewFileTakesItsPlaceWholeOrNotAtAll) {
    const QString path = Path(QStringLiteral("pedidoC.txt"));
    Write(QStringLiteral("pedidoC.txt"), "el de antes");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        NewFile file(path);
        file.Write("a medias");
        EXPECT_FALSE(file.TemporaryPath().isEmpty());
        EXPECT_EQ(Hidden().size(), 1);
    } // dropped uncommitted
    EXPECT_EQ(Read(QStringLiteral("pedidoC.txt")), "el de antes");
    EXPECT_TRUE(Hidden().isEmpty());

    NewFile file(path);
    file.Write("nuevo ");
    file.Write(QByteArray("entero"));
    QFile back(file.TemporaryPath()); // readable before the commit
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "nuevo entero");
    EXPECT_EQ(Read(QStringLiteral("pedidoC.txt")), "el de antes");
    file.Commit();
    EXPECT_EQ(Read(QStringLiteral("pedidoC.txt")), "nuevo entero");
    EXPECT_TRUE(Hidden().isEmpty());
    // The replaced file's permissions are kept.
    const QFile::Permissions bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & bits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    // A folder in its place is refused before anything is written.
    QDir(dir.path()).mkpath(QStringLiteral("carpeta"));
    EXPECT_THROW(WriteWholeFile(Path(QStringLiteral("carpeta")), "x"), AppError);
    EXPECT_TRUE(Hidden().isEmpty());
}

// Committed where nothing may be replaced, a new file refuses whatever took its name
// meanwhile (a file, a link) and leaves it as it is, its own copy gone.
TEST_F(FilesTest, ANewFileCommittedAsNewNeverReplaces) {
    const QString path = Path(QStringLiteral("datos.mdb"));
    for (const bool enlace : {false, true}) {
        SCOPED_TRACE(enlace ? "enlace" : "archivo");
        {
            NewFile file(path);
            file.Write("el nuevo");
            if (enlace)
                ASSERT_TRUE(QFile::link(Path(QStringLiteral("no_existe")), path));
            else
                Write(QStringLiteral("datos.mdb"), "hecho mientras");
            EXPECT_FALSE(file.CommitNew());
        }
        EXPECT_TRUE(Hidden().isEmpty());
        if (enlace) {
            EXPECT_TRUE(IsLink(path));
            EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("no_existe"))));
        } else {
            EXPECT_EQ(Read(QStringLiteral("datos.mdb")), "hecho mientras");
        }
        ASSERT_TRUE(QFile::remove(path));
    }
    NewFile file(path);
    file.Write("el nuevo");
    EXPECT_TRUE(file.CommitNew());
    EXPECT_EQ(Read(QStringLiteral("datos.mdb")), "el nuevo");
    EXPECT_TRUE(Hidden().isEmpty());
}

// A disk that fills up in the middle of a report takes none of it: the file keeps what it held,
// and the next report does not start glued to half a line. A file a power cut left without
// its line end gets one before the new lines.
TEST_F(FilesTest, LinesAreAppendedWholeOrNotAtAll) {
    const QString log = Path(QStringLiteral("errores.txt"));
    const QByteArray before = "informe anterior\r\n";
    Write(QStringLiteral("errores.txt"), before);
    const QStringList report = {QString(), QStringLiteral("Error: 1811"),
                                QStringLiteral("SELECT * FROM series WHERE ") + QString(300, u'x')};
    // Room for a few bytes more than the file holds: the write stops part way.
    const QString failed = WithFileSizeLimit(before.size() + 40, [&] {
        AppendText(log, report);
        return QStringLiteral("escrito");
    });
    EXPECT_EQ(failed, QStringLiteral("AppError: No se puede escribir en '") + log +
                          QStringLiteral("': el archivo ha llegado al tamaño máximo que se le "
                                         "permite"));
    EXPECT_EQ(Read(QStringLiteral("errores.txt")), before);

    AppendText(log, {QStringLiteral("segundo")});
    EXPECT_EQ(Read(QStringLiteral("errores.txt")), before + "segundo\r\n");

    Write(QStringLiteral("cortado.txt"), "WHERE tipo_series = 'VN' AND tienda_seri");
    AppendText(Path(QStringLiteral("cortado.txt")),
               {QString(), QStringLiteral("Fecha: 15/03/2026")});
    EXPECT_EQ(Read(QStringLiteral("cortado.txt")),
              "WHERE tipo_series = 'VN' AND tienda_seri\r\n\r\nFecha: 15/03/2026\r\n");
}

// The hidden files a writer killed half way left are cleared by the next hold of the folder:
// only regular files of NewFile's names for the names given, never a link, another name or a
// file of the user's; and not while another writer holds the folder.
TEST_F(FilesTest, AHoldClearsOnlyWhatAnEarlierWriterLeft) {
    const QStringList names = {QStringLiteral("pedidoC.txt"), QStringLiteral("pedidoD.zip")};
    Write(QStringLiteral("ajeno.txt"), "del usuario");
    for (const char* kept : {".pedidoC.txt.abc", ".pedidoC.txt.AbCdEfG", "pedidoC.txt.AbCdEf",
                             ".pedidoC.txt.AbCdEf-journal.bak", ".otro.txt.AbCdEf",
                             ".pedidoC.txt.AbC-Ef", "pedidoC.txt"})
        Write(QString::fromLatin1(kept), "se queda");
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("ajeno.txt")),
                            Path(QStringLiteral(".pedidoC.txt.EnLaCe"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".pedidoD.zip.CaRpEt")));
    const QStringList before =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    // Another writer at work: its files stay.
    Write(QStringLiteral(".pedidoC.txt.Ab12Cd"), "a medias");
    Write(QStringLiteral(".pedidoD.zip.xYz789"), "a medias");
    Write(QStringLiteral(".pedidoD.zip.xYz789-journal"), "a medias");
    {
        const FolderHold working(dir.path(), names);
        EXPECT_EQ(working.Removed(), 3) << "left before anyone held the folder";
        Write(QStringLiteral(".pedidoC.txt.Ab12Cd"), "de la otra");
        const FolderHold second(dir.path(), names);
        EXPECT_EQ(second.Removed(), 0);
        EXPECT_EQ(Read(QStringLiteral(".pedidoC.txt.Ab12Cd")), "de la otra");
    }
    const FolderHold next(dir.path(), names);
    EXPECT_EQ(next.Removed(), 1);
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              before);
    EXPECT_EQ(Read(QStringLiteral("ajeno.txt")), "del usuario");
    // A folder that is not there is held by no one and stops nothing.
    EXPECT_EQ(FolderHold(Path(QStringLiteral("no_existe")), names).Removed(), 0);
}

// A private folder a killed writer left (a copy half made in it) goes with what it holds;
// one that holds a link or a folder, or that is a link, stays, and nothing outside is touched.
TEST_F(FilesTest, AHoldClearsTheWritersOwnFolderLeftBehind) {
    const QStringList folders = {QStringLiteral("datos.bak")};
    QDir d(dir.path());
    Write(QStringLiteral("ajeno.txt"), "del usuario");
    ASSERT_TRUE(d.mkdir(QStringLiteral(".datos.bak.AbCd12")));
    Write(QStringLiteral(".datos.bak.AbCd12/datos.bak"), "copia a medias");
    Write(QStringLiteral(".datos.bak.AbCd12/datos.bak-journal"), "diario");
    ASSERT_TRUE(d.mkdir(QStringLiteral(".datos.bak.EnLace")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("ajeno.txt")),
                            Path(QStringLiteral(".datos.bak.EnLace/datos.bak"))));
    ASSERT_TRUE(d.mkpath(QStringLiteral(".datos.bak.SubCar/dentro")));
    ASSERT_TRUE(d.mkdir(QStringLiteral("fuera")));
    Write(QStringLiteral("fuera/datos.bak"), "de otro sitio");
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral("fuera")), Path(QStringLiteral(".datos.bak.LiNkDi"))));
    ASSERT_TRUE(d.mkdir(QStringLiteral(".pedidoC.txt.CaRpEt")));

    EXPECT_EQ(FolderHold(dir.path(), {}, folders).Removed(), 1);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral(".datos.bak.AbCd12"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral(".datos.bak.EnLace"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral(".datos.bak.SubCar/dentro"))));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral(".datos.bak.LiNkDi"))).isSymLink());
    EXPECT_EQ(Read(QStringLiteral("fuera/datos.bak")), "de otro sitio");
    EXPECT_EQ(Read(QStringLiteral("ajeno.txt")), "del usuario");
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral(".pedidoC.txt.CaRpEt"))));
}

} // namespace
