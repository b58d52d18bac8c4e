// The screens the main window can open, registered once: the menu bar is one table, in order
// (shell/ui/screens.cpp), and each screen is one row of it giving its class, its menu item and
// how its window opens. The main window builds its menus and their handlers from the table,
// and FindScreen finds a screen by its class name in it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class Form;
class MDI;

using ScreenFactory = std::function<Form*()>;

// How a screen's child window opens.
enum class ScreenWindow {
    Maximised,
    // At its design size, resizable.
    DesignSize,
    // At its design size, without maximise and minimise buttons and not resizable.
    Fixed,
};

// One row of the menu bar. The rows come in menu order; a row belongs to the nearest menu above
// it of the next lower depth.
struct MenuRow {
    enum Kind { Menu, Item, Separator };
    Kind kind;
    // 0: a menu of the bar; 1: an item (or submenu) of that menu; 2: an item of a submenu.
    int depth;
    // The control name (what tests and assistive technology find it by).
    const char* name;
    // UTF-8; "&" marks the access key.
    const char* caption = nullptr;

    // An item that opens a screen: its class name and how its window opens (sizes in twips,
    // used when the screen sets no design size of its own).
    const char* screen = nullptr;
    Form* (*make)() = nullptr;
    ScreenWindow window = ScreenWindow::Maximised;
    int width = 0;
    int height = 0;

    // An item that runs a command of the main window.
    void (MDI::*command)() = nullptr;

    // An item with neither a screen nor a command can never be chosen.
};

// The menu bar, in order.
std::span<const MenuRow> MenuRows();

// The factory of the named screen class (TipoIva, Ftienda ...), or an empty one.
ScreenFactory FindScreen(const QString& className);
// Every screen class registered, in name order.
QStringList ScreenNames();
