// Test fixture: a temporary program folder with a fresh datos.mdb (and config.ini) opened as
// the shared connection, a scripted message box and a fixed clock. Engine only: the screen
// helpers are in support/ui/.
#pragma once

#include "common/database.h"
#include "common/msgbox.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

class ProgramFolderTest : public ::testing::Test {
protected:
    // demo: fill the database with the demo shop.
    explicit ProgramFolderTest(bool demo = false) : demo_(demo) {}
    void SetUp() override;
    void TearDown() override;

    QString Folder() const { return dir_.path(); }
    QString FilePath(const QString& name) const;
    void WriteFile(const QString& name, const QByteArray& content) const;
    // Runs a query and returns its rows, each column as text (Null as "<null>").
    std::vector<QStringList> Rows(const QString& sql, const QVariantList& params = {});
    int Count(const QString& table);
    // The names of a table's columns, in their order.
    QStringList Columns(const char* table);

    MsgBoxScript boxes;

private:
    bool demo_;
    QTemporaryDir dir_;
};

// The names each followed by the suffix ("tienda" + "_series"): a table's column names.
QStringList Suffixed(const char* suffix, std::initializer_list<const char*> names);
QStringList Suffixed(const char* suffix, const QStringList& names);

// A file of tests/data/: files several test folders read as they are (a workbook made once by
// another program, inputs kept from fuzzing).
inline QString TestData(const char* name) {
    return QStringLiteral(CORVALENT_TESTS_DIR "/data/") + QString::fromUtf8(name);
}

// A step every test runs at its end, before its database goes (the interface tests close the
// windows a test left).
void AtTearDown(std::function<void()> step);

// Prepares a test binary's start: true when it only lists its cases (CTest's discovery), which
// needs no application nor display; otherwise the offscreen platform unless one is set.
bool OnlyListingTests(int argc, char** argv);
