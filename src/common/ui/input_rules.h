// The keyboard rules of the data fields, attached by each screen to the events of its fields.
#pragma once

class QString;
class TextBox;
class QWidget;

// GotFocus: the whole text is selected, so typing replaces it.
void SeleccionaTodo(TextBox* box);
// KeyPress: Enter is swallowed and moves the focus on, as Tab does.
void AvanzaConIntro(int& keyAscii);
// KeyPress, after AvanzaConIntro: only digits and Backspace pass.
void FiltraDigitos(int& keyAscii);
// KeyPress of a box that holds a decimal number: "," (the decimal key of a Spanish keypad)
// becomes ".", so the box never holds a comma and every number reads and is stored as before.
// A second decimal separator ("1.234,50") is refused with a message instead of leaving a text
// read as 1.234; a paste that brings one is dropped whole.
void ComaDecimal(int& keyAscii);
// KeyPress, after AvanzaConIntro: only digits, "-", "." and Backspace pass, with the decimal
// comma of ComaDecimal.
void FiltraImporte(int& keyAscii);
// KeyPress, for a box whose typing limit must not cut what the program writes into it (the
// box's own maximum length would cut both): a character typed while the box already holds
// `limite` characters, the selection it would replace not counted, is dropped.
void LimitaTecleo(const TextBox* box, int limite, int& keyAscii);
// LostFocus of a date box: a text that reads as a day-first date is rewritten dd/mm/yyyy;
// any other text, and the empty one, stay as they are.
void FormateaFecha(TextBox* box);
// Before a save: a date box holds a date, rewritten dd/mm/yyyy, or nothing (blanks only count
// as nothing and are emptied). Any other text is refused with a message naming the field
// ("El campo <campo> no contiene una fecha válida..."), the focus goes back to the box and the
// result is false; the save must stop there.
bool CompruebaFecha(TextBox* box, const QString& campo);
// LostFocus of a day or month box: the leading number with at least two digits (7 -> 07).
void FormateaDosCifras(TextBox* box);
// GotFocus, in the modes where a field must not be edited: the focus passes on at once, the way
// the user was going (back when they came by Shift+Tab).
void SaltaCampo(QWidget* field);
