#pragma once

// Outside tools for the reel downloader's tests: a folder of small shell scripts that stands in for
// the search folders while the fixture lives, with the login shell answering nothing, so that no
// test finds the computer's own yt-dlp or ffmpeg unless it asks for them. The scripts can record
// their arguments (one a line) in a file of the folder.

#include "fixtures/ScopedVariable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace tools {

using fixtures::ScopedVariable;

class ToolFolder
{
public:
    ToolFolder();
    ~ToolFolder();
    ToolFolder(const ToolFolder &) = delete;
    ToolFolder &operator=(const ToolFolder &) = delete;

    QString path() const { return m_folder.path(); }
    // Writes an executable script `name` running `body` under /bin/sh; its path.
    QString script(const QString &name, const QString &body) const;
    // The script `name` that records its arguments in `<name>.args` and then runs `body`.
    QString recordingScript(const QString &name, const QString &body) const;
    // What the recording script `name` was last called with.
    QStringList recordedArguments(const QString &name) const;

private:
    QTemporaryDir m_folder;
    ScopedVariable m_shell;
};

// While it lives, the downloader waits this long for a login shell, for the tests whose shell never
// answers.
class ShellPatience
{
public:
    explicit ShellPatience(std::chrono::milliseconds patience);
    ~ShellPatience();
    ShellPatience(const ShellPatience &) = delete;
    ShellPatience &operator=(const ShellPatience &) = delete;
};

// Whether the process `pid` has ended: no such process, or one that ended and awaits its parent.
bool hasEnded(qint64 pid);
// Whether `pid` ends within a minute while this thread turns no event loop, as in a program that
// has left its loop for good.
bool endsWithoutTheEventLoop(qint64 pid);
// The number in the file at `path` (a process id a script wrote), once the file holds one.
qint64 waitForNumberIn(const QString &path);

} // namespace tools
