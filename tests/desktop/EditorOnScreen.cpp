/*
 * Launches the editor as a child process on the X display this process uses and observes it from
 * outside. Control starts in start(); after that, ask() runs the command-line client for JSON,
 * while windows() and title() run xdotool. The lookups by title and the waits are built on those
 * calls, so each poll spawns processes.
 */
#include "EditorOnScreen.h"

#include "fixtures/desktop/Screen.h"

#include <QJsonDocument>

EditorOnScreen::EditorOnScreen()
{
    m_editor.setVariable(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    m_editor.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // xvfb-run gives its server a cookie.
    if (qEnvironmentVariableIsSet("XAUTHORITY"))
        m_editor.setVariable(QStringLiteral("XAUTHORITY"), qEnvironmentVariable("XAUTHORITY"));
}

bool EditorOnScreen::start()
{
    // The waits are chained and stop at the first failure: up to 120 s for start-up, then up to 60
    // s for the socket.
    return m_editor.start() && m_editor.waitForStartUp(120000) && m_editor.waitForSocket(60000);
}

QJsonObject EditorOnScreen::ask(const QStringList &arguments) const
{
    const EditorProcess::Outcome outcome = m_editor.runClient(arguments);
    if (outcome.exitCode != 0)
        return {};
    // Output that is not a JSON object also ends up as an empty object, so callers need just one
    // check for failure.
    return QJsonDocument::fromJson(outcome.viewText()).object();
}

QJsonObject EditorOnScreen::status(int timeoutMs) const
{
    QJsonObject answer;
    desktop::waitUntil(
        [&] {
            answer = ask({QStringLiteral("status")});
            return !answer.isEmpty();
        },
        timeoutMs);
    // Each try overwrites the answer, so after a timeout this is the last, empty one.
    return answer;
}

QJsonArray EditorOnScreen::clips(const QString &kind) const
{
    // Flattens the clips of all matching tracks into one array, in track order; a failed ask()
    // yields an empty array.
    QJsonArray found;
    for (const QJsonValue track : ask({QStringLiteral("timeline")})[QStringLiteral("tracks")].toArray()) {
        if (track[QStringLiteral("kind")].toString() != kind)
            continue;
        for (const QJsonValue clip : track[QStringLiteral("clips")].toArray())
            found.append(clip);
    }
    return found;
}

QStringList EditorOnScreen::windows() const
{
    // A failed search gives an empty string, which SkipEmptyParts turns into an empty list instead
    // of one blank id.
    return desktop::run(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(m_editor.processId())})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<QString> EditorOnScreen::newWindow(const QStringList &before, const QString &title,
                                                 int timeoutMs) const
{
    std::optional<QString> found;
    desktop::waitUntil(
        [&] {
            for (const QString &id : windows()) {
                // The qualified call is needed because the parameter `title` hides the method.
                if (!before.contains(id) && EditorOnScreen::title(id) == title)
                    found = id;
            }
            return found.has_value();
        },
        timeoutMs);
    return found;
}

QString EditorOnScreen::described() const
{
    QStringList shown;
    for (const QString &id : windows())
        shown.append(QStringLiteral("%1 “%2”").arg(id, title(id)));
    return shown.isEmpty() ? QStringLiteral("no window") : shown.join(QStringLiteral(", "));
}

std::optional<QString> EditorOnScreen::window(const QString &title) const
{
    for (const QString &id : windows()) {
        if (EditorOnScreen::title(id) == title)
            return id;
    }
    return std::nullopt;
}

QString EditorOnScreen::title(const QString &windowID)
{
    // Trimming drops the newline after the name, which would otherwise defeat the exact title
    // comparisons.
    return desktop::run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowID}).trimmed();
}
