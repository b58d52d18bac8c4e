// Test fixture: a temporary program folder with a fresh datos.mdb (and config.ini) opened as
// the shared connection, a scripted message box and a fixed clock.
#pragma once

#include "common/database.h"
#include "common/msgbox.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QWidget;
class ComboBox;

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

    MsgBoxScript boxes;

private:
    bool demo_;
    QTemporaryDir dir_;
};

// Shows a form (or any widget) as the active window, so that focus events happen as for a user.
void ShowActive(QWidget* widget);
// Types a text into a control with real key events, the Spanish letters included.
void TypeText(QWidget* widget, const QString& text);
// Selects an editable list's text and types over it, key by key (Backspace for no text).
void TypeCode(ComboBox* list, const QString& text);

// Loads a screen and shows it active, as the main window would.
template <class T> T* OpenScreen() {
    auto* form = new T;
    form->Load();
    ShowActive(form);
    return form;
}

// The entries of a list.
template <class List> QStringList Entries(const List* list) {
    QStringList entries;
    for (int i = 0; i < list->ListCount(); ++i)
        entries << list->List(i);
    return entries;
}
void PressKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The widget that has the focus.
QWidget* Focused();
