/*
 * Runs the open-file dialog for CommonDialog and turns its outcome into FileName, or into a
 * cdlCancel AppError when CancelError is set. While a FileDialogScript is alive, a module-level
 * pointer finds it and it answers each request from its queue instead of showing a dialog. Scripts
 * nest: each remembers the one it replaced and restores it when destroyed. Without a script, a
 * non-native QFileDialog is built from the screen's properties, with the filter string converted
 * by OpenFileFilters and the labels and kind column in Spanish. Both paths end in the same
 * normalisation of the chosen path.
 */
#include "common/ui/file_dialog.h"

#include "common/errors.h"
#include "common/ui/qt_texts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace {
// The innermost live script. When null, ShowOpen shows a real dialog.
FileDialogScript* g_script = nullptr;

// The kind column of the dialog, which Qt's Spanish translation leaves in English.
class SpanishKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Carpeta");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Archivo")
                                : QStringLiteral("Archivo %1").arg(suffix.toUpper());
    }
};
} // namespace

// Stacks on any script already alive, so the new one shadows the outer one until it is destroyed.
FileDialogScript::FileDialogScript() : previous_(g_script) {
    g_script = this;
}

// Puts back the outer script; scripts must end in reverse order of creation for this to leave a
// live one current.
FileDialogScript::~FileDialogScript() {
    g_script = previous_;
}

FileDialogScript* FileDialogScript::Current() {
    return g_script;
}

std::optional<QString> FileDialogScript::Take(const FileDialogRequest& request) {
    // Every request is recorded, even once the queue is empty; an empty queue answers as a cancel.
    shown_.push_back(request);
    if (answers_.empty())
        return std::nullopt;
    std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    // A relative answer is taken in the request's initial folder: initDir "C:/datos" with answer
    // "a.xls" gives "C:/datos/a.xls". A scripted cancel passes through unchanged.
    if (answer && QFileInfo(*answer).isRelative())
        answer = QDir(request.initDir).filePath(*answer);
    return answer;
}

QStringList OpenFileFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        // A pair whose patterns are all empty is skipped rather than offered as a filter matching
        // nothing.
        if (patterns.isEmpty())
            continue;
        // The dialog reads the patterns from the last brackets and shows only what is before.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    // An empty or unusable filter still leaves the dialog one filter that matches every file.
    if (filters.isEmpty())
        filters << QStringLiteral("Todos los archivos (*)");
    return filters;
}

void CommonDialog::ShowOpen(QWidget* parent) {
    // The request holds the properties as the screen set them, before the title is defaulted, so a
    // script sees exactly what was asked.
    const FileDialogRequest request{DialogTitle, InitDir, Filter, FileName};
    std::optional<QString> chosen;
    if (FileDialogScript* script = FileDialogScript::Current()) {
        chosen = script->Take(request);
    } else {
        UseSpanishQtTexts();
        QFileDialog dialog(parent ? parent : QApplication::activeWindow(),
                           DialogTitle.isEmpty() ? QStringLiteral("Abrir") : DialogTitle, InitDir);
        // Qt's own dialog, the same on every desktop, with its texts in Spanish.
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList filters = OpenFileFilters(Filter);
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 over the filters that were kept, so a skipped pair shifts the
        // later ones. Out of range leaves the dialog's first filter.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        // The dialog only points at the provider, so it is a local that lives exactly as long as
        // the dialog.
        SpanishKinds kinds;
        dialog.setIconProvider(&kinds);
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre de archivo:"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de archivo:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
        EventLoopTurn turn;
        // Only an accepted dialog with a file sets chosen; closing or cancelling falls through to
        // the cancel path.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    if (chosen) {
        // Scripted and picked files both end as an absolute path with "." and ".." removed and "/"
        // separators.
        FileName = QDir::cleanPath(QFileInfo(*chosen).absoluteFilePath());
        return;
    }
    // A cancel clears FileName even when it then throws, so the previous name never survives a
    // cancel.
    FileName.clear();
    if (CancelError)
        throw AppError(cdlCancel, QStringLiteral("Se ha cancelado el cuadro de diálogo"));
}
