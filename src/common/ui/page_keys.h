// The desktop's keys for the pages of a tab strip (TabStrip, common/ui/controls.h).
//
// While the focus is inside a tab strip, the strip owns these keys, before any shortcut of the
// window (the main window's Ctrl+Tab changes the child window) and before the focused control
// (a list would search for the typed tab): Ctrl+Tab and Ctrl+PgDn show the next page that can
// be shown, Ctrl+Shift+Tab and Ctrl+PgUp the previous one, wrapping around. The innermost strip
// around the focus takes them; a strip of one page leaves them to the window. The control being
// left is left as by Tab: its LostFocus runs first, and a handler that keeps the focus keeps the
// page too. The focus then goes to the first control of the new page in tab order that can
// take it, or to the strip's tabs when the page has none, so the next press turns on.
#pragma once

class TabStrip;

// Installs the handling for the whole program (a tab strip makes sure of it when it is made).
void InstallPageKeys();

// Shows the next (step 1) or previous (step -1) page of the strip that is enabled and visible,
// moving the focus as above.
void TurnPage(TabStrip* strip, int step);
