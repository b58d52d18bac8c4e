// The program's main window in a program folder with the demo shop, maximised and active, with
// its screens opened from the menu as the user opens them.
#pragma once

#include "shell/ui/mdi.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>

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
