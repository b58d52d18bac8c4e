#include "common/database.h"
#include "common/ui/window_focus.h"
#include "shell/ui/fcompactar.h"
#include "shell/ui/mdi.h"
#include "support/fault_vfs.h"
#include "support/ui/screen_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace {

// The compaction opened from the main window's menu, with another window open beside it.
class FcompactarTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Rows to keep, and the room of many deleted ones for the compaction to give back.
        Transaction t(Db());
        for (int i = 1; i <= 400; ++i)
            Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                        "direccion_almacen) VALUES (?, ?, ?)"),
                         {i, QStringLiteral("ALMACEN %1").arg(i), QString(2000, u'x')});
        Db().Execute(QStringLiteral("DELETE FROM almacen WHERE codigo_almacen > 3"));
        t.Commit();

        mdi = new MDI;
        mdi->EndProgram = [] {};
        mdi->showMaximized();
        ShowActive(mdi);
        other = mdi->Area()->addSubWindow(new QLabel(QStringLiteral("otra")));
        other->show();
        mdi->Item(QStringLiteral("MnuUtilidadesCompactar"))->trigger();
        screen = static_cast<Fcompactar*>(mdi->Screen(QStringLiteral("Fcompactar")));
        ASSERT_NE(screen, nullptr);
        before = Bytes(QStringLiteral("datos.mdb"));
        beforeContents = Contents(QStringLiteral("datos.mdb"));
    }

    QByteArray Bytes(const QString& name) const {
        QFile file(FilePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Exists(const char* name) const {
        return QFile::exists(FilePath(QString::fromLatin1(name)));
    }
    bool ScreenClosed() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen.isNull() && !mdi->Screen(QStringLiteral("Fcompactar"));
    }
    // What a database file holds for a user: whether the engine finds it sound, its pages,
    // and the warehouses.
    QStringList Contents(const QString& name) {
        auto db = Database::Open(FilePath(name));
        QStringList out{db->OpenRecordset(QStringLiteral("PRAGMA integrity_check"))
                            .Text(QStringLiteral("integrity_check")),
                        db->OpenRecordset(QStringLiteral("PRAGMA page_count"))
                            .Text(QStringLiteral("page_count"))};
        for (Recordset rs = db->OpenRecordset(
                 QStringLiteral("SELECT nombre_almacen FROM almacen ORDER BY codigo_almacen"));
             !rs.Eof(); rs.MoveNext())
            out << rs.Text(QStringLiteral("nombre_almacen"));
        return out;
    }
    QStringList Almacenes() {
        QStringList names;
        for (const QStringList& row :
             Rows(QStringLiteral("SELECT nombre_almacen FROM almacen ORDER BY codigo_almacen")))
            names << row[0];
        return names;
    }

    MDI* mdi = nullptr;
    QMdiSubWindow* other = nullptr;
    QPointer<Fcompactar> screen;
    QByteArray before;
    QStringList beforeContents;
};

TEST_F(FcompactarTest, ScreenAndCerrarTouchNothing) {
    EXPECT_EQ(screen->Caption(), QStringLiteral("Compactar base de datos"));
    EXPECT_EQ(screen->Label1->Caption(), QStringLiteral("Progreso de la compactación"));
    EXPECT_EQ(screen->botonuciniciar->text(), QStringLiteral("&Iniciar"));
    EXPECT_EQ(screen->botonuccerrar->text(), QStringLiteral("&Cerrar"));
    EXPECT_EQ(screen->ProgressBar1->Value(), 0);
    EXPECT_EQ(screen->size(), QSize(418, 161)); // 6270 x 2415 twips, fixed
    EXPECT_EQ(ChildWindowOf(screen)->minimumSize(), ChildWindowOf(screen)->maximumSize());

    screen->botonuccerrar->Press();
    EXPECT_TRUE(ScreenClosed());
    EXPECT_FALSE(Exists("datos.tmp"));
    EXPECT_TRUE(HasDb());
    EXPECT_EQ(Bytes(QStringLiteral("datos.mdb")), before);
}

TEST_F(FcompactarTest, CompactsInPlaceKeepingTheBackupWithTheRestBlocked) {
    std::vector<int> bar;
    int checks = 0;
    QObject::connect(screen->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        bar.push_back(value);
        EXPECT_TRUE(Exists("datos.mdb")) << value; // never a moment without the database
        if (value != 50)
            return;
        // Mid-run: the connection is closed and nothing else can be used.
        ++checks;
        EXPECT_FALSE(HasDb());
        EXPECT_FALSE(mdi->menuBar()->isEnabled());
        EXPECT_FALSE(other->isEnabled());
        EXPECT_FALSE(screen->botonuciniciar->isEnabled());
        EXPECT_FALSE(screen->botonuccerrar->isEnabled());
        EXPECT_FALSE(ChildWindowOf(screen)->close());
        EXPECT_FALSE(mdi->close());
        screen->botonuciniciar_Click(); // a second start does nothing
    });
    screen->botonuciniciar->Press();

    EXPECT_EQ(checks, 1);
    EXPECT_EQ(bar, (std::vector<int>{20, 50, 60, 80, 90, 100}));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(ScreenClosed());
    EXPECT_TRUE(mdi->menuBar()->isEnabled());
    EXPECT_TRUE(other->isEnabled());

    // The backup is the file as it was (not compacted), made through the engine.
    EXPECT_EQ(Contents(QStringLiteral("datos.tmp")), beforeContents);
    EXPECT_EQ(beforeContents[0], QStringLiteral("ok"));
    EXPECT_FALSE(Exists("datos.tmp.nuevo"));
    EXPECT_FALSE(Exists("compdatos.mdb"));
    // The room of the 397 deleted rows (some 800 KB) is given back, whatever the size of the
    // tables every datos.mdb has.
    EXPECT_LT(Bytes(QStringLiteral("datos.mdb")).size(), before.size() - 600 * 1024);
    ASSERT_TRUE(HasDb());
    EXPECT_EQ(Rows(QStringLiteral("PRAGMA integrity_check")),
              std::vector<QStringList>{{QStringLiteral("ok")}});
    EXPECT_EQ(Almacenes(), (QStringList{QStringLiteral("ALMACEN 1"), QStringLiteral("ALMACEN 2"),
                                        QStringLiteral("ALMACEN 3")}));
    // The program writes into the file that is datos.mdb now.
    Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                "direccion_almacen) VALUES (9, 'NUEVO', '')"));
    auto reader = Database::Open(FilePath(QStringLiteral("datos.mdb")));
    EXPECT_EQ(reader->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM almacen"))
                  .Num(QStringLiteral("n")),
              4);
}

// A run that fails leaves datos.mdb as it was and a sound backup: the previous one when the
// run stopped before its backup was whole, the new one after. What the run wrote is removed
// (a full disk stays no fuller), what it found is not.
TEST_F(FcompactarTest, FailedRunLeavesTheDatabaseAndASoundBackup) {
    struct Case {
        const char* what;
        bool leftover;    // a compdatos.mdb of an earlier run
        bool otherUser;   // another program writing into datos.mdb
        const char* full; // the file the disk fills up with
        const char* reason;
        bool newBackup; // datos.tmp is this run's backup, else the previous one
    };
    const Case cases[] = {
        {"compdatos.mdb present", true, false, nullptr, "Error 1: 14-El archivo '", true},
        {"another program writing", false, true, nullptr, "Error 0: 5-La base de datos '", false},
        {"disk full while compacting", false, false, "compdatos.mdb",
         "Error 1: 13-El disco está lleno", true},
        {"disk full while backing up", false, false, "datos.tmp.nuevo",
         "Error 0: 13-El disco está lleno", false},
    };
    // The backup of an earlier run, with one warehouse less.
    {
        auto older = Database::Open(FilePath(QStringLiteral("datos.mdb")));
        older->BackupInto(FilePath(QStringLiteral("datos.tmp")));
        Database::Open(FilePath(QStringLiteral("datos.tmp")))
            ->Execute(QStringLiteral("DELETE FROM almacen WHERE codigo_almacen = 3"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!screen) {
            mdi->Item(QStringLiteral("MnuUtilidadesCompactar"))->trigger();
            screen = static_cast<Fcompactar*>(mdi->Screen(QStringLiteral("Fcompactar")));
            ASSERT_NE(screen, nullptr);
        }
        QFile::remove(FilePath(QStringLiteral("compdatos.mdb")));
        if (c.leftover)
            WriteFile(QStringLiteral("compdatos.mdb"), "left over");
        const QStringList previous = Contents(QStringLiteral("datos.tmp"));
        std::unique_ptr<Database> writer;
        if (c.otherUser) {
            writer = Database::Open(FilePath(QStringLiteral("datos.mdb")));
            writer->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            writer->Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                           "direccion_almacen) VALUES (50, 'A MEDIAS', '')"));
        }
        FaultVfs disk;
        if (c.full)
            disk.FullAfter(QString::fromLatin1(c.full), 8192);
        boxes.Clear();

        screen->botonuciniciar->Press();

        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QString::fromUtf8(c.reason)))
            << boxes.Shown()[0].text.toStdString();
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
        EXPECT_EQ(Bytes(QStringLiteral("datos.mdb")), before);
        EXPECT_EQ(Contents(QStringLiteral("datos.tmp")), c.newBackup ? beforeContents : previous);
        EXPECT_EQ(Exists("compdatos.mdb"), c.leftover);
        for (const char* written :
             {"compdatos.mdb-journal", "datos.tmp.nuevo", "datos.tmp.nuevo-journal"})
            EXPECT_FALSE(Exists(written)) << written;
        EXPECT_TRUE(ScreenClosed());
        ASSERT_TRUE(HasDb());
        EXPECT_EQ(Almacenes().size(), 3);
        if (writer)
            writer->Execute(QStringLiteral("ROLLBACK"));
    }
}

TEST_F(FcompactarTest, DatabaseThatCannotBeOpenedAgainIsReported) {
    QObject::connect(screen->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        if (value == 100) // something spoils the new file before it is opened again
            WriteFile(QStringLiteral("datos.mdb"), QByteArray(4096, 'z'));
    });
    screen->botonuciniciar->Press();

    ASSERT_EQ(boxes.Shown().size(), 1u);
    const ShownBox& box = boxes.Shown()[0];
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("No se puede abrir de nuevo la base de datos")));
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(FilePath(QStringLiteral("datos.tmp")))));
    EXPECT_EQ(box.style, vbCritical);
    EXPECT_EQ(Contents(QStringLiteral("datos.tmp")), beforeContents);
    EXPECT_FALSE(HasDb());
    try {
        Db().OpenRecordset(QStringLiteral("SELECT * FROM almacen"));
        FAIL() << "the closed connection answered";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("La base de datos no está abierta"));
    }
    EXPECT_TRUE(mdi->menuBar()->isEnabled());
}

} // namespace
