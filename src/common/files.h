// The program folder and the small text files kept in it.
#pragma once

#include <QString>

// The folder that holds the program (and its datos.mdb and config.ini).
QString ProgramFolder();
// Points the program folder elsewhere (tests).
void SetProgramFolder(const QString& folder);
// A file of the program folder.
QString ProgramFile(const QString& name);

// Appends lines to a text file, creating it (UTF-8) when missing. Every line ends in CR LF, and
// so does every line break inside a line's text; the lines go out in one write, so a report
// is never interleaved with another one or left half written by an error. Errors are AppError.
void AppendText(const QString& path, const QStringList& lines);

// Puts `from` in the place of `to` in one step: `to` is always either the old or the new file,
// and the new name is on disk when this returns. Errors are AppError.
void ReplaceFile(const QString& from, const QString& to);
