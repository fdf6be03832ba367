// Files dropped on the project window's timeline by another program, as a file manager drops them:
// an XDND drop from a client of its own onto the running editor. A movie lands on the timeline; a
// file that is not media is refused while it is dragged, and nothing changes.
#include "EditorOnScreen.h"
#include "Screenshot.h"
#include "XdndSource.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/desktop/OnScreen.h"
#include "fixtures/desktop/Screen.h"

#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

namespace {

// The window's frame on the screen.
QRect frameOf(const QString &window)
{
    QRect frame;
    for (const QString &line :
         desktop::run(QStringLiteral("xdotool"),
                      {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
             .split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QStringLiteral("X=")))
            frame.moveLeft(value.toInt());
        else if (line.startsWith(QStringLiteral("Y=")))
            frame.moveTop(value.toInt());
        else if (line.startsWith(QStringLiteral("WIDTH=")))
            frame.setWidth(value.toInt());
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            frame.setHeight(value.toInt());
    }
    return frame;
}

using DropFromOutside = OnScreen;

TEST_F(DropFromOutside, aMovieLandsOnTheTimelineAndAFileThatIsNotMediaIsRefused)
{
    EditorOnScreen editor;
    editor.setVariable(QStringLiteral("VISTREL_AUTOLOAD"), QString());
    const QString movie
        = fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"), editor.path(QStringLiteral("dropped.mp4")));
    const QString notes = editor.path(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a movie\n");
    text.close();

    ASSERT_TRUE(editor.start());
    // The welcome window may show for a moment before the project window replaces it.
    std::optional<QString> window;
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            window = editor.window(QStringLiteral("Untitled"));
            return window.has_value();
        },
        30000));
    // The first video row of the timeline, which fills the lower part of the window.
    const auto onTimeline = [&] {
        const QRect frame = frameOf(*window);
        return QPoint(frame.left() + 400, frame.bottom() - 236);
    };

    struct Case
    {
        const char *name;
        QString file;
        bool accepted;
        qsizetype clips;
    };
    const Case cases[] = {
        {"a file that is not media", notes, false, 0},
        {"a movie", movie, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // On a loaded machine the window can still be laying itself out when it first shows, and a
        // drop then meets no track: a file it takes is dragged over the track again until it does.
        desktop::DropOutcome outcome;
        desktop::waitUntil(
            [&] {
                outcome = desktop::dropFiles({QUrl::fromLocalFile(c.file)}, window->toUInt(), onTimeline());
                return outcome.accepted || !c.accepted;
            },
            60000);
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.finished, c.accepted);
        EXPECT_TRUE(desktop::waitUntil(
            [&] { return editor.clips(QStringLiteral("video")).size() == c.clips; }, 60000));
        desktop::screenshot(
            QStringLiteral("drop-%1").arg(c.accepted ? QStringLiteral("movie") : QStringLiteral("text")));
    }
    EXPECT_EQ(editor.clips(QStringLiteral("video")).first()[QStringLiteral("asset")].toString(),
              QStringLiteral("dropped"));
}

} // namespace
