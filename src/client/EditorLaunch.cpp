#include "EditorLaunch.h"

#include "ProfileLock.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
// glibc 2.36 declares these functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <unistd.h>

namespace {

constexpr int attempts = 4;
constexpr useconds_t pauseMicroseconds = 700000;
constexpr int stopWaitMilliseconds = 5000;

// In the editor's process, between fork and exec: only calls that are safe there.
[[noreturn]] void becomeEditor(const char *executable, const char *name, int reportFD, int lock)
{
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    if (lock > STDERR_FILENO)
        fcntl(lock, F_SETFD, 0);
    execl(executable, name, static_cast<char *>(nullptr));
    const int error = errno;
    (void)!write(reportFD, &error, sizeof error);
    _exit(127);
}

void collect(pid_t pid)
{
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
}

// The editor once its exec succeeded, which a close-on-exec pipe tells by closing without a word.
std::optional<EditorLaunch::Launched> startEditor(const std::string &executable, const std::string &name,
                                                  int lock)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t editor = fork();
    if (editor == 0)
        becomeEditor(executable.c_str(), name.c_str(), report[1], lock);
    close(report[1]);
    int error = 0;
    ssize_t count;
    do {
        count = editor > 0 ? read(report[0], &error, sizeof error) : -1;
    } while (count < 0 && errno == EINTR);
    close(report[0]);
    if (editor < 0)
        return std::nullopt;
    if (count != 0) {
        collect(editor);
        return std::nullopt;
    }
    // An unreaped child keeps its number, so this refers to the editor even if it ended already.
    return EditorLaunch::Launched {editor, pidfd_open(editor, 0)};
}

} // namespace

namespace EditorLaunch {

std::string ownExecutable()
{
    std::string path(4096, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size() - 1);
    path.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return path;
}

std::string editorExecutable()
{
    std::string path = ownExecutable();
    path.resize(path.rfind('/') + 1);
    return path + editorName;
}

std::optional<Launched> launch(int lock)
{
    const std::string executable = editorExecutable();
    const std::string name = ownExecutable();
    if (lock >= 0)
        ProfileLock::handOver(lock);
    std::optional<Launched> editor;
    for (int attempt = 1; attempt <= attempts && !editor; ++attempt) {
        if (attempt > 1)
            usleep(pauseMicroseconds);
        editor = startEditor(executable, name, lock);
    }
    // The variable names a descriptor of this process only for the editor it starts.
    if (lock >= 0) {
        unsetenv(ProfileLock::handedVariable);
        fcntl(lock, F_SETFD, FD_CLOEXEC);
    }
    return editor;
}

void end(const Launched &editor)
{
    kill(editor.pid, SIGTERM);
    pollfd ended {editor.pidfd, POLLIN, 0};
    if (editor.pidfd < 0 || poll(&ended, 1, stopWaitMilliseconds) != 1)
        kill(editor.pid, SIGKILL);
    collect(editor.pid);
    if (editor.pidfd >= 0)
        close(editor.pidfd);
}

} // namespace EditorLaunch
