#include "shell/ui/calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <csignal>

namespace {

// The calculators of the usual desktops, in order of preference.
const char* const kPrograms[] = {"gnome-calculator", "kcalc", "galculator",
                                 "mate-calc",        "xcalc", "qalculate-gtk"};

class RealDesktop : public Calculator::Desktop {
public:
    qint64 Start() override {
        for (const char* name : kPrograms) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (path.isEmpty())
                continue;
            // Detached: the calculator outlives the program, as a program of its own.
            qint64 id = 0;
            if (QProcess::startDetached(path, {}, QString(), &id))
                return id;
        }
        return 0;
    }

    bool Activate(qint64 id) override {
        if (::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH)
            return false;
        RaiseWindowOf(id);
        return true;
    }

private:
    // Through wmctrl when the desktop has it; otherwise the window stays where it is.
    static void RaiseWindowOf(qint64 id) {
        const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
        if (wmctrl.isEmpty())
            return;
        QProcess list;
        list.start(wmctrl, {QStringLiteral("-l"), QStringLiteral("-p")});
        if (!list.waitForFinished(2000))
            return;
        // Lines: window id, desktop, process id, host, title.
        const QStringList lines =
            QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() >= 3 && fields[2].toLongLong() == id) {
                QProcess::startDetached(wmctrl,
                                        {QStringLiteral("-i"), QStringLiteral("-a"), fields[0]});
                return;
            }
        }
    }
};

} // namespace

Calculator::Calculator() : desktop_(std::make_unique<RealDesktop>()) {}
Calculator::~Calculator() = default;

void Calculator::SetDesktop(std::unique_ptr<Desktop> desktop) {
    desktop_ = std::move(desktop);
}

void Calculator::Choose() {
    if (id_ != 0 && !desktop_->Activate(id_))
        id_ = 0;
    if (id_ == 0)
        id_ = desktop_->Start();
}
