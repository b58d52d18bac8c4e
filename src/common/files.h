// The program folder and the small text files kept in it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryFile;

// The folder that holds the program (and its datos.mdb and config.ini).
QString ProgramFolder();
// Points the program folder elsewhere (tests).
void SetProgramFolder(const QString& folder);
// A file of the program folder.
QString ProgramFile(const QString& name);

// Appends lines to a text file, creating it (UTF-8) when missing; a link in its place is
// refused. Every line ends in CR LF, and so does every line break inside a line's text. The
// lines are appended whole or not at all: a write that fails part way (the disk full) is cut
// back off, and other copies of the program appending to the same file wait their turn, so
// a report is never left half written nor interleaved with another. A file that does not end
// in a line end (cut short by a power cut) gets one first, so the new lines start a line of
// their own. Errors are AppError.
void AppendText(const QString& path, const QStringList& lines);

// Puts `from` in the place of `to` in one step: `to` is always either the old or the new file,
// and the new name is on disk when this returns. A link standing at `to` is refused (it would
// be replaced, leaving the file it points to behind). Errors are AppError.
void ReplaceFile(const QString& from, const QString& to);

// No file is ever written through a symbolic link: a link found where a file is to be written
// (a link left by a tool that unpacked a mailed archive, say) could send the program's text to
// any file the user may write. The writers below refuse it with kEsEnlace and this text.
constexpr int kEsEnlace = 31009;
// True when the path itself is a symbolic link (dangling or not).
bool IsLink(const QString& path);
// "No se escribe '...': es un enlace simbólico ..."
QString LinkRefusal(const QString& path);
// AppError kEsEnlace when the path is a symbolic link.
void RefuseLink(const QString& path);

// A file written whole beside its place (a new file of the same folder, never an existing one)
// and renamed into it by Commit, which replaces whatever stood there, a link included, without
// writing through it. Dropped uncommitted, the new file is removed and the old one stays as it
// was. Errors are AppError (kEsEnlace for a link at the destination), naming the file by its
// own name, never by the hidden one it is written under.
class NewFile {
public:
    explicit NewFile(const QString& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void Write(const char* data, qint64 size);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // The name of the file being written, what was written flushed to it, for reading it back
    // before the commit.
    QString TemporaryPath() const;
    const QString& Path() const { return path_; }
    void Commit();
    // Commit where no file may be replaced: false, and nothing changed, when anything (a file,
    // a folder, a link) has taken the name meanwhile.
    bool CommitNew();

private:
    QString Close(); // flushed to disk and closed; its temporary name
    QString path_;
    std::unique_ptr<QTemporaryFile> file_;
};

// NewFile(path), its bytes, Commit.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

// A writer's hold on a folder where it writes NewFiles, for as long as it lives. A writer
// killed half way (a power cut, kill -9) leaves its new files behind under their hidden names
// (".pedidoC.txt.AbCdEf", and the engine's journal beside a database built so); the next hold
// clears them, but only while no other writer holds the
// folder (its files are being written then), and only regular files of those hidden names for
// the names given: never a link, never a file of any other name. A folder that cannot be held
// (missing, or its file system has no locks) is left as it is; the writer goes on.
// `folders` names the writer's private folders of the same hidden form (".datos.bak.AbCdEf",
// where the engine writes a copy): one left is cleared of its regular files and removed; one
// holding anything else (a link, a folder) stays as it is.
class FolderHold {
public:
    FolderHold(const QString& folder, const QStringList& names, const QStringList& folders = {});
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;
    // How many files left by earlier writers were removed.
    int Removed() const { return removed_; }

private:
    int fd_ = -1;
    int removed_ = 0;
};
