#include "EditorLaunch.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int attempts = 4;
constexpr useconds_t pauseMicroseconds = 700000;

// In the editor's process, between fork and exec: only calls that are safe there.
[[noreturn]] void becomeEditor(const char *executable, const char *name, int reportFD)
{
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execl(executable, name, static_cast<char *>(nullptr));
    const int error = errno;
    (void)!write(reportFD, &error, sizeof error);
    _exit(127);
}

// A middle process starts a new session and forks the editor into it, then ends: the editor is no
// child of the client. The middle process ends with 0 once the editor's exec succeeded, which it
// learns from a close-on-exec pipe that closes without a word.
bool startEditor(const QByteArray &executable, const QByteArray &name)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = fork();
    if (middle == 0) {
        setsid();
        const pid_t editor = fork();
        if (editor == 0)
            becomeEditor(executable.constData(), name.constData(), report[1]);
        close(report[1]);
        int error = 0;
        const bool started = editor > 0 && read(report[0], &error, sizeof error) == 0;
        _exit(started ? 0 : 1);
    }
    close(report[0]);
    close(report[1]);
    if (middle < 0)
        return false;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(middle, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != middle)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

namespace EditorLaunch {

QByteArray ownExecutable()
{
    QByteArray path(4096, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), static_cast<size_t>(path.size() - 1));
    path.truncate(size > 0 ? size : 0);
    return path;
}

QByteArray editorExecutable()
{
    QByteArray path = ownExecutable();
    path.truncate(path.lastIndexOf('/') + 1);
    return path + editorName;
}

void launch()
{
    const QByteArray executable = editorExecutable();
    const QByteArray name = ownExecutable();
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (startEditor(executable, name))
            return;
        if (attempt < attempts)
            usleep(pauseMicroseconds);
    }
}

} // namespace EditorLaunch
