// The real message box: a QMessageBox with Spanish buttons, over the active window.
#pragma once

#include "common/msgbox.h"

// Shows the box modally and returns the answer; closing it any other way gives its default.
int ShowMsgBox(const ShownBox& box);

// Makes MsgBox show real boxes (the program at start, the interface tests).
void InstallMsgBoxPresenter();
