/*
 * Opens the main window maximised and active over the demo folder.
 */
#include "support/ui/main_window.h"

#include "support/ui/screen_helpers.h"

void MainWindowTest::SetUp() {
    ProgramFolderTest::SetUp();
    mdi = new MDI;
    mdi->EndProgram = [] {};
    mdi->showMaximized();
    ShowActive(mdi);
}
