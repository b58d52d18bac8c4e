// Access keys (Alt+letter) of the forms' own controls.
//
// In the main window the menu bar's access keys and those of the open screen's controls are
// shortcuts of one window, and Qt takes a letter that both use as ambiguous: the first press
// only moves the focus to the control, the next goes to the menu. The screens were written for
// forms whose own controls come first while the focus is inside them, so the forms do that:
//  - Alt+letter with the focus inside a Form acts on the form's visible, enabled control with
//    that access key, and the key goes nowhere else. A button is pressed as a mouse click
//    presses it: the focus moves to it first (the focus events run), then Click, synchronously;
//    when the screen keeps the focus elsewhere meanwhile (a field's leaving check refused),
//    nothing is pressed. A check box or an option button is clicked the same way, a caption
//    moves the focus to its field (its buddy), a tab shows its page.
//  - When several controls of the form share the letter, each press moves the focus to the
//    next of them in tab order (a tab shows its page) and presses none.
//  - When the form has no such control, Qt's own handling goes on: the menu bar's access key.
// The menu stays reachable from the keyboard whatever the screen has: F10, or Alt pressed and
// let go alone, opens the menu bar's first menu (the style the program uses has no Alt
// navigation of its own).
// Message boxes and dialogs are windows of their own and keep Qt's handling.
// A held key acts once: after an access key has acted, its repeats go nowhere (not acted on
// again, not to the menu) until it is let go; the next press is judged afresh. A repeat is known
// by its release, not by Qt's mark (X11 often sends a repeat unmarked): a press of the key held
// is a repeat unless its release came first from the keyboard at another time, or, sent on late
// by a screen reader's bridge, with no later press of the key before it; any other key pressed
// ends the hold. (A press the program sends itself is a repeat only when marked as one.)
// A screen reader's bridge takes each key as it comes, holds it while the screen reader is
// asked, then sends it on (not spontaneous), and Qt looks it up again. A key is judged as it
// comes from the keyboard: the copy of a press taken here is swallowed however late it comes,
// the copy of any other press is left to Qt, and no press from the keyboard is swallowed for
// an earlier one the screen reader kept.
#pragma once

#include <QChar>
#include <QString>

// Installs the handling for the whole program (at its start; a form makes sure of it too).
void InstallAccessKeys();

// The access key a caption marks, upper case ("&Aceptar" -> 'A', "A&ñadir" -> 'Ñ'; "&&" is a
// literal "&"); a null character when it marks none.
QChar AccessKeyOf(const QString& caption);
