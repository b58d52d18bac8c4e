#include "support/fixture.h"

#include "common/clock.h"
#include "common/controls.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/values.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {
// Building the schema once and copying the file is much quicker than running it per test.
QString Template(bool demo) {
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
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(QStringLiteral("config.ini"), "TORVELANDI\nCENTRAL\n");
    SetDb(Database::Open(db));
    Clock::Set(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
}

void ProgramFolderTest::TearDown() {
    // Close every window the test left, before the database goes. Popups (a list's drop-down)
    // are windows too but belong to their control, which deletes them with itself.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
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
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return static_cast<int>(rs.Num(QStringLiteral("n")));
}

void ShowActive(QWidget* widget) {
    widget->show();
    QApplication::setActiveWindow(widget->window());
    widget->window()->activateWindow();
    QApplication::processEvents();
}

void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

void TypeCode(ComboBox* list, const QString& text) {
    list->SetFocus();
    list->lineEdit()->selectAll();
    if (text.isEmpty())
        PressKey(list, Qt::Key_Backspace);
    else
        TypeText(list, text);
}

void PressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods) {
    QTest::keyClick(widget, static_cast<Qt::Key>(qtKey), mods);
}

QWidget* Focused() {
    return QApplication::focusWidget();
}
