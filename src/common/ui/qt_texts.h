// Qt's own texts (the buttons and labels of its dialogs, the edit menus of the fields, the
// calendar's navigation) in Spanish.
#pragma once

// Installs Qt's Spanish translation once for the whole program; later calls do nothing. False
// when the translation files are not installed (the texts then stay as Qt writes them, and
// the program's own Spanish labels still show where it sets them).
bool UseSpanishQtTexts();
