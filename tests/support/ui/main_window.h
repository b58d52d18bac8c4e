// The program's main window in a program folder with the demo shop, maximised and active, with
// its screens opened from the menu as the user opens them.
#pragma once

#include "shell/ui/mdi.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QSize>

// The window manager's title bar over a maximised main window (19 pixels, measured): it is not
// the main window's, so a main window as large as a maximised one is that much lower than its
// display. The menu bar is the main window's own, at its own height.
inline constexpr int kTitleBar = 19;
// The display of a shop counter's laptop: 1366x768 less its desktop panel.
inline constexpr QSize kLaptopDisplay(1366, 728);

class MainWindowTest : public ProgramFolderTest {
protected:
    MainWindowTest() : ProgramFolderTest(true) {}
    void SetUp() override;
    // The screen a menu item opens, once its window has been shown.
    template <class T> T* Open(const char* item, const char* screen) {
        mdi->Item(QString::fromLatin1(item))->trigger();
        QApplication::processEvents();
        return dynamic_cast<T*>(mdi->Screen(QString::fromLatin1(screen)));
    }
    MDI* mdi = nullptr;
};
