/*
 * Drives and photographs an X display through outside programs: xdotool for input and ffmpeg for
 * pictures, both started by run(). That call blocks until the tool ends, so events it causes in
 * this process are handled only once the event loop runs again, as it does in waitUntil(). The
 * input helpers discard run()'s result, so callers must wait for the effect they expect.
 */
#include "Screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

namespace desktop {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started. After a timeout the second wait lets the
    // killed process end before QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

void press(const QString &keys)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

void type(const QString &text)
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text});
}

void click(QPoint point, int button)
{
    // One xdotool call does both steps, and --sync holds the click back until the pointer has
    // moved.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
         QString::number(point.y()), QStringLiteral("click"), QString::number(button)});
}

void focus(const QString &windowID)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowID});
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

QString screenshot(const QString &name)
{
    const QDir folder(QStringLiteral(VISTREL_DESKTOP_SCREENSHOTS));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // A window just shown may still be drawing: the screen is grabbed until two grabs agree.
    QByteArray previous;
    for (int grab = 0; grab < 20; ++grab) {
        // Without this, a failed grab would leave the earlier picture to be read as a new,
        // agreeing one.
        QFile::remove(path);
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
             QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"),
             QStringLiteral("x11grab"), QStringLiteral("-i"), qEnvironmentVariable("DISPLAY"),
             QStringLiteral("-frames:v"), QStringLiteral("1"), path});
        QFile picture(path);
        if (!picture.open(QIODevice::ReadOnly))
            return {};
        const QByteArray now = picture.readAll();
        // The first grab is compared with an empty array, so at least two are taken; after 20
        // without agreement the last is kept.
        if (now == previous)
            break;
        previous = now;
        QCoreApplication::processEvents();
    }
    return path;
}

} // namespace desktop
