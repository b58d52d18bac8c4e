// Number and date forms shared by every screen: what goes into statements and files, what the
// boxes show, and how typed text is read back.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// A number as the program writes it into files and shows it where no picture applies:
// "." as decimal separator whatever the locale, no thousands separator, at least one integer
// digit, no trailing zeros in the fraction (5, not 5.0), and at most 15 significant digits so
// that binary noise never shows (12.1 * 1.1 gives "13.31"). -0 is written "0", and so is a value
// that is not finite (a division by zero), which no file or statement could read back.
QString NumStr(double value);

// The leading-number conversion: leading blanks skipped, then an optional sign, digits and one
// "." with digits after it, as far as they go; anything after is ignored. No number gives 0.
// "12abc" -> 12, "-1.5x" -> -1.5, ".5" -> 0.5, "abc" -> 0, "" -> 0, "1.2.3" -> 1.2.
double Val(const QString& text);

// True when the whole text (surrounding blanks allowed) is one decimal number: optional sign,
// digits, optionally "." and more digits, at least one digit in all. "-" alone, "1,5", "1e3"
// and "" are not numeric.
bool IsNumeric(const QString& text);

// Rounds half away from zero to the given decimals, after reducing the value to 15 significant
// digits (so 2.675 rounds to 2.68 and 1.005 to 1.01).
double Redondear(double value, int decimals);

// A number through a format picture:
//   "0.00", "0.000"        fixed decimals, rounded half away from zero ("." separator)
//   "0", "00", "0000", "00000", "000000", "0000000000"
//                          whole number rounded, zero-padded to at least that many digits
//                          (negative numbers keep their sign before the padding: -5 -> "-05")
//   "#"                    whole number rounded, no padding; 0 shows as the empty text
//   "#.###"                up to three decimals, no digit before the separator when the whole
//                          part is 0 (0.5 -> ".5"), the separator always present (1500 ->
//                          "1500."); 0 -> "."
// An unknown picture falls back to NumStr. A value that is not finite is formatted as 0.
QString Format(double value, const QString& picture);

// A stored text through a picture, the way the screens show columns that may hold text:
// when the text is numeric (IsNumeric) it is formatted as a number with Format(double, ...);
// an empty text stays empty; any other text is returned unchanged. The picture "!@@" instead
// takes the text as it is, left-aligned in at least two characters ("1" -> "1 ", "12" -> "12",
// a longer text is kept whole).
QString FormatText(const QString& text, const QString& picture);

// Day-first date reading: day, month and year separated by "/", "-" or "."; a one- or
// two-digit year is taken as 2000-2029 for 00-29 and 1930-1999 for 30-99; surrounding blanks
// are allowed. A text of digits alone is read as ddmmyy (6 digits) or ddmmyyyy (8 digits).
// Anything that is not a real date gives no value (31/02/2024 is not a date).
std::optional<QDate> ParseFecha(const QString& text);

// "dd/mm/yyyy". The three date and time forms give the empty text for a null date or time.
QString FormatFecha(const QDate& date);
// "hh:mm:ss" (24-hour)
QString FormatHora(const QTime& time);

// A count with its noun in agreement, for messages: "1 línea", "0 líneas", "3 líneas".
QString Cantidad(qint64 n, const QString& singular, const QString& plural);

// Upper-casing as texts are stored: accented letters and ñ included, the same whatever the
// locale, letter by letter so that a text never grows ("ß" stays "ß", not "SS").
QString UCase(const QString& text);
