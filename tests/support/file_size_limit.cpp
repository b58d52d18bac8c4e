/*
 * Runs a step in a forked child whose file size is capped with RLIMIT_FSIZE, and returns the
 * step's text through a pipe.
 */
#include "support/file_size_limit.h"

#include "common/app_error.h"

#include <QByteArray>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QString WithFileSizeLimit(off_t bytes, const std::function<QString()>& step) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("<el proceso hijo terminó mal>");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The signal a write past the limit sends would end the child; the write fails instead.
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are set to the same value.
        const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
        QByteArray out;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            out = "<sin límite de tamaño>";
        } else {
            try {
                out = step().toUtf8();
            } catch (const AppError& e) {
                out = "AppError: " + e.Description().toUtf8();
            }
        }
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n =
                ::write(pipeFds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray got;
    char buffer[4096];
    // Reads until end of file, which comes once the child exits. The parent closed its own write
    // end just before, or the read would never end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    // A failed fork lands here too: the read found no writer and returned at once.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return QStringLiteral("<el proceso hijo terminó mal>");
    return QString::fromUtf8(got);
}
