/*
 * Finds a command-line tool by name. locate() tries a list of folders first and asks the user's
 * login shell when none has it; locateInBackground() does the same on a pool thread, because the
 * shell may take seconds. The folders and the shell's time limit can be replaced while searches
 * run, so one is guarded by a mutex and the other is atomic.
 */
#include "ReelDownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QtConcurrent>

#include <QCoroFuture>

#include <atomic>

#include <signal.h>
#include <unistd.h>

namespace ReelDownloader {

namespace {

// A login shell that reads a slow or prompting profile is given this long, then its group is killed.
constexpr int kShellMilliseconds = 5000;
// Zero or less means no replacement, and kShellMilliseconds applies.
std::atomic<int> replacedShellMilliseconds {0};

// The order is the preference: the first folder that holds the tool wins.
QStringList usualDirectories()
{
    const QString home = QDir::homePath();
    return {QStringLiteral("/opt/homebrew/bin"), QStringLiteral("/usr/local/bin"),
            QStringLiteral("/opt/local/bin"),    home + QStringLiteral("/.local/bin"),
            home + QStringLiteral("/bin"),       QStringLiteral("/usr/bin")};
}

struct Directories
{
    QMutex mutex;
    QStringList replaced;
};

Directories &directories()
{
    static Directories instance;
    return instance;
}

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

std::optional<QString> askLoginShell(const QString &name)
{
    const QString shell = qEnvironmentVariable("SHELL", QStringLiteral("/bin/sh"));
    QProcess process;
    // The default above covers an unset SHELL; this covers one that is set but empty.
    process.setProgram(shell.isEmpty() ? QStringLiteral("/bin/sh") : shell);
    process.setArguments({QStringLiteral("-lc"), QStringLiteral("command -v ") + name});
    // With no input to read, a profile that prompts gets end of file instead of waiting for an
    // answer.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before the shell starts and gives it a process group of its own, so the
    // kill below also reaches what the profile launched and not this program.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        return std::nullopt;
    const int patience = replacedShellMilliseconds.load();
    if (!process.waitForFinished(patience > 0 ? patience : kShellMilliseconds)) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        // Waits for the killed shell to be collected, so the process object is not destroyed while
        // it still runs.
        process.waitForFinished(-1);
        return std::nullopt;
    }
    const QString path = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // For an alias or a builtin, "command -v" prints something other than a path, so the answer
    // must start with a slash and be an executable file.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !path.startsWith(u'/')
        || !isExecutableFile(path))
        return std::nullopt;
    return path;
}

} // namespace

QStringList searchDirectories()
{
    static const QStringList usual = usualDirectories();
    QMutexLocker lock(&directories().mutex);
    // Returns a copy made under the lock, so locate() checks files without holding it. An empty
    // replacement brings the usual folders back.
    return directories().replaced.isEmpty() ? usual : directories().replaced;
}

void replaceSearchDirectories(const QStringList &folders)
{
    QMutexLocker lock(&directories().mutex);
    directories().replaced = folders;
}

void replaceShellPatience(std::chrono::milliseconds patience)
{
    replacedShellMilliseconds = int(patience.count());
}

std::optional<QString> locate(const QString &name)
{
    for (const QString &folder : searchDirectories()) {
        const QString path = folder + u'/' + name;
        if (isExecutableFile(path))
            return path;
    }
    return askLoginShell(name);
}

// The name is taken by value and copied into the task, so neither depends on the caller's string
// during the wait.
QCoro::Task<std::optional<QString>> locateInBackground(QString name)
{
    QFuture<std::optional<QString>> search = QtConcurrent::run([name] { return locate(name); });
    co_return co_await search;
}

} // namespace ReelDownloader
