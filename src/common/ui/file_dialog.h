// The file dialog of a screen, set up through the properties the screens have always used
// (title, initial folder, filter in the "description|patterns|..." form, file name, and whether
// a cancel is an error), behind a test seam like the message boxes': while a FileDialogScript
// is alive no dialog is shown, every dialog asked for is recorded and answered with the next
// scripted file or cancel.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

// Error number of a cancelled dialog when CancelError is set.
constexpr int cdlCancel = 32755;

// A dialog as it was asked for.
struct FileDialogRequest {
    QString title;
    QString initDir;
    QString filter; // as the screen wrote it
    QString fileName;
};

class CommonDialog {
public:
    QString DialogTitle;
    QString InitDir;
    // Pairs of a description and its patterns, all separated by "|"; patterns separated by ";":
    // "Archivos de Excel(*.xls,*.xlsx)|*.xls;*.xlsx|Todos los archivos(*.*)|*.*".
    QString Filter;
    int FilterIndex = 1; // the pair shown first, from 1
    QString FileName;
    bool CancelError = false;

    // Shows the open-file dialog (an existing file only). The file chosen leaves its full path
    // in FileName. A cancel leaves FileName empty and, with CancelError, is an AppError
    // numbered cdlCancel.
    void ShowOpen(QWidget* parent = nullptr);
};

// The filter of a dialog as Qt's dialog takes it: one "description (patterns)" per pair.
QStringList OpenFileFilters(const QString& filter);

class FileDialogScript {
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    // The next dialog chooses this file; a name without folder is taken in the dialog's
    // initial folder.
    void Choose(const QString& file) { answers_.push_back(file); }
    // The next dialog is cancelled (as is every dialog once no answer is left).
    void Cancel() { answers_.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& Shown() const { return shown_; }

    // Used by CommonDialog: records the request and gives its answer (none: cancelled).
    std::optional<QString> Take(const FileDialogRequest& request);
    static FileDialogScript* Current();

private:
    std::deque<std::optional<QString>> answers_;
    std::vector<FileDialogRequest> shown_;
    FileDialogScript* previous_;
};
