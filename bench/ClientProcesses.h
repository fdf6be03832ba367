#pragma once

// What the command-line benchmarks share: a home of their own for the editor and its clients;
// programs started with posix_spawn, their output sent to a file, and timed from start to end; the
// real editor started headless and waited for until its socket answers; and the spread of the times
// they take. A figure of -1 stands for a run that failed, and an empty list's percentile is -1 too.

#include "client/CLISocket.h"

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The value `fraction` of the way from the smallest to the largest, rounded down.
inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The middle value, the upper of the two middle ones for an even count.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Points HOME, the XDG folders and TMPDIR at `folder`, so that the editor started from here and its
// clients find each other there and nowhere else, and leaves no display to open.
inline void enterOwnHome(const QString &folder)
{
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "TMPDIR"})
        setenv(name, qPrintable(folder), 1);
    for (const char *name : {"QUENLO_PROFILE", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Where a started program's error stream goes: into its output's file, or to this program's own.
enum class ErrorStream { intoOutput, inherited };

// The program `words` names (a path, then its arguments) with its output sent to `output`; 0 when
// it could not be started.
inline pid_t spawn(const std::vector<std::string> &words, const char *output = "/dev/null",
                   ErrorStream errors = ErrorStream::intoOutput)
{
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errors == ErrorStream::intoOutput)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    if (posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ) != 0)
        child = 0;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits for `child` to end; true when it exited with status 0.
inline bool endedWell(pid_t child)
{
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One process from its start to its end, its output thrown away, in ms; -1 when it failed.
inline double processMilliseconds(const std::vector<std::string> &words,
                                  ErrorStream errors = ErrorStream::intoOutput)
{
    const auto start = Clock::now();
    if (!endedWell(spawn(words, "/dev/null", errors)))
        return -1;
    return milliseconds(Clock::now() - start);
}

// True once the editor's command socket at `path` takes a connection; false after a minute.
inline bool waitForSocket(const std::string &path)
{
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < deadline) {
        if (const std::optional<int> fd = CLISocket::connect(path)) {
            close(*fd);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The editor `vistrel` started headless, its output in `log`, once its socket answers; 0 when it
// could not be started or did not open its socket within a minute (it is then killed).
inline pid_t startEditor(const std::string &vistrel, const std::string &log)
{
    const pid_t editor = spawn({vistrel}, log.c_str());
    if (editor > 0 && waitForSocket(CLISocket::path()))
        return editor;
    if (editor > 0) {
        kill(editor, SIGKILL);
        waitpid(editor, nullptr, 0);
    }
    return 0;
}

// startEditor with its log in `folder`, saying where the log is when the editor did not start (and
// keeping the folder for it), else printing the load the figures are taken under.
inline pid_t startEditorInto(const std::string &vistrel, QTemporaryDir &folder)
{
    const std::string log = folder.filePath(QStringLiteral("editor.log")).toStdString();
    const pid_t editor = startEditor(vistrel, log);
    if (!editor) {
        std::fprintf(stderr, "The editor did not open its socket; see %s\n", log.c_str());
        folder.setAutoRemove(false);
        return 0;
    }
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%s: load %.2f %.2f %.2f\n", vistrel.c_str(), load[0], load[1], load[2]);
    return editor;
}

// Asks the editor to quit and waits for it to end.
inline void stopEditor(pid_t editor)
{
    kill(editor, SIGTERM);
    waitpid(editor, nullptr, 0);
}
