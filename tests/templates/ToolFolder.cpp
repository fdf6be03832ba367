/*
 * Puts small scripts and a login shell that finds nothing in place of the computer's own tools,
 * and watches the processes such scripts start. ToolFolder and ShellPatience change settings of
 * the downloader that are shared by the whole program, and their destructors reset them. With two
 * folders alive, the one made last has set the search list. Scripts report back through files,
 * which the functions here read.
 */
#include "ToolFolder.h"

#include "fixtures/Files.h"
#include "templates/ReelDownloader.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace tools {

ToolFolder::ToolFolder()
    : m_shell("SHELL", QByteArray("/bin/false"))
{
    EXPECT_TRUE(m_folder.isValid());
    ReelDownloader::replaceSearchDirectories({path()});
}

ToolFolder::~ToolFolder()
{
    ReelDownloader::replaceSearchDirectories({});
}

ShellPatience::ShellPatience(std::chrono::milliseconds patience)
{
    ReelDownloader::replaceShellPatience(patience);
}

ShellPatience::~ShellPatience()
{
    ReelDownloader::replaceShellPatience({});
}

QString ToolFolder::script(const QString &name, const QString &body) const
{
    const QString file = path() + u'/' + name;
    fixtures::writeAll(file, ("#!/bin/sh\n" + body + u'\n').toUtf8());
    QFile::setPermissions(file,
                          QFile::permissions(file) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return file;
}

QString ToolFolder::recordingScript(const QString &name, const QString &body) const
{
    // The redirection empties the file on each run, so it holds the last call alone.
    return script(name, QStringLiteral("printf '%s\\n' \"$@\" > '%1/%2.args'\n").arg(path(), name) + body);
}

QStringList ToolFolder::recordedArguments(const QString &name) const
{
    return QString::fromUtf8(fixtures::readAll(path() + u'/' + name + QStringLiteral(".args")))
        .split(u'\n', Qt::SkipEmptyParts);
}

bool hasEnded(qint64 pid)
{
    const QByteArray stat = fixtures::readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process name stands in parentheses and may contain a ")" itself, so the last one is
    // sought. The state letter follows after a space: in "12 (sh) Z" it is two characters on.
    const qsizetype end = stat.lastIndexOf(')');
    return stat.isEmpty() || (end > 0 && stat.mid(end + 2, 1) == "Z");
}

bool endsWithoutTheEventLoop(qint64 pid)
{
    QDeadlineTimer deadline(std::chrono::minutes(1));
    while (!hasEnded(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

qint64 waitForNumberIn(const QString &path)
{
    qint64 number = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            number = fixtures::readAll(path).trimmed().toLongLong();
            return number > 0;
        },
        60000));
    return number;
}

} // namespace tools
