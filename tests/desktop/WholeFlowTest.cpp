// A new user's first video, from the keyboard of the real screen: the built program started on
// the X server, a video made from the welcome window (a workspace and a new video, or a saved
// .vsl opened), a movie imported through the real file panel by typing its path (after a file that
// is not media, which an alert names), two seconds played, a text added, and the video exported
// through the real save panel; the written MP4 is read back with ffprobe. After each panel and
// alert the window that opened it has the keyboard again, with a window manager or without one.
// Each step's screen is kept as a picture for a person to look at.
#include "EditorOnScreen.h"
#include "Screenshot.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/desktop/OnScreen.h"
#include "fixtures/desktop/Screen.h"
#include "model/project/ProjectDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class WholeFlow : public OnScreen
{
protected:
    // Keeps a picture of the screen as it is now, numbered in the order of the steps.
    void look(const QString &step)
    {
        EXPECT_FALSE(
            desktop::screenshot(
                QStringLiteral("flow-%1%2-%3").arg(m_prefix).arg(++m_step, 2, 10, QLatin1Char('0')).arg(step))
                .isEmpty())
            << qPrintable(step);
    }

    // Waits for the editor's next window, of this title, and gives the keyboard to it, as a person
    // clicks on a window that has just opened.
    std::optional<QString> nextWindow(const QStringList &before, const QString &title)
    {
        const std::optional<QString> shown = editor.newWindow(before, title);
        if (shown)
            desktop::focus(*shown);
        return shown;
    }

    // Waits until the window has the keyboard again, as it must once its dialog has closed, and
    // for the editor's loop to take the dialog's answer: that turn is queued with the keyboard's
    // return as the dialog goes, and an answer from the loop comes after it, as a person's next
    // key would.
    void keyboardBackOn(const QString &window) const
    {
        ASSERT_TRUE(desktop::waitUntil([&] { return desktop::focusedWindow() == window; }, 10000))
            << "The keyboard is on " << qPrintable(desktop::focusedWindow()) << ", not on "
            << qPrintable(window);
        ASSERT_FALSE(editor.status().isEmpty()) << "The editor stopped answering";
    }

    double playhead() const { return editor.status()[QStringLiteral("playhead")].toDouble(); }

    // Waits until the project window, titled from `title` on, shows alone in the welcome window's
    // place, and for the keyboard on it.
    std::optional<QString> projectAlone(const QString &welcome, const QString &title = {})
    {
        std::optional<QString> project;
        const bool shown = desktop::waitUntil(
            [&] {
                const QStringList windows = editor.windows();
                project = windows.size() == 1 && windows.first() != welcome
                        && EditorOnScreen::title(windows.first()).startsWith(title)
                    ? std::optional(windows.first())
                    : std::nullopt;
                return project.has_value();
            },
            30000);
        EXPECT_TRUE(shown) << "No project window alone; showing " << qPrintable(editor.described());
        if (project)
            keyboardBackOn(*project);
        return project;
    }

    // Import Media… of the project window twice: first a file that is not media, typed past the
    // panel's filter, which an alert names; then the movie.
    void importThroughThePanel(const QString &project, const QString &importTitle, const QString &notes,
                               const QString &movie);
    // Space plays two seconds and pauses; Ctrl+T adds a text; Export Video… writes `exported`
    // through the sheet and the save panel, and ffprobe reads it back.
    void playAddTextAndExport(const QString &project, const QString &exported);

    EditorOnScreen editor;
    QString m_prefix;

private:
    int m_step = 0;
};

// The streams of a media file as ffprobe reads them.
QJsonObject probe(const QString &path)
{
    return QJsonDocument::fromJson(
               desktop::run(QStringLiteral("ffprobe"),
                            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                             QStringLiteral("json"), QStringLiteral("-show_format"),
                             QStringLiteral("-show_streams"), path})
                   .toUtf8())
        .object();
}

// A plain text file next to the movie, for the import to refuse.
QString notesFile(const EditorOnScreen &editor)
{
    const QString notes = editor.path(QStringLiteral("Footage/notes.txt"));
    fixtures::writeAll(notes, "Shot list\n");
    return notes;
}

void WholeFlow::importThroughThePanel(const QString &project, const QString &importTitle,
                                      const QString &notes, const QString &movie)
{
    desktop::press(QStringLiteral("ctrl+i"));
    const std::optional<QString> firstPanel = nextWindow({project}, importTitle);
    ASSERT_TRUE(firstPanel) << "Import Media… showed no panel; showing " << qPrintable(editor.described());
    look(QStringLiteral("import-panel"));
    desktop::type(notes);
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> alert = nextWindow({project, *firstPanel}, QStringLiteral("Vistrel"));
    ASSERT_TRUE(alert) << "A file that is not media was refused without a word; showing "
                       << qPrintable(editor.described());
    look(QStringLiteral("not-media-alert"));
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.windows() == QStringList {project}; }, 10000))
        << "Showing " << qPrintable(editor.described());
    EXPECT_TRUE(editor.clips(QStringLiteral("video")).isEmpty());

    // Then the movie's path typed into the panel's file name field, and Return: the refused import
    // left the keyboard with the video, so Ctrl+I works at once.
    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(project));
    desktop::press(QStringLiteral("ctrl+i"));
    const std::optional<QString> panel = nextWindow({project}, importTitle);
    ASSERT_TRUE(panel) << "Import Media… showed no panel the second time; showing "
                       << qPrintable(editor.described());
    desktop::type(movie);
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.clips(QStringLiteral("video")).size() == 1; }, 60000))
        << "The movie chosen in the panel is not on the timeline";
    EXPECT_EQ(editor.clips(QStringLiteral("video")).first()[QStringLiteral("asset")].toString(),
              QStringLiteral("beach"));
    EXPECT_TRUE(desktop::waitUntil([&] { return !editor.windows().contains(*panel); }, 10000));
    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(project));
    look(QStringLiteral("imported"));
}

void WholeFlow::playAddTextAndExport(const QString &project, const QString &exported)
{
    // Space plays; the playhead moves on until two seconds have played, and Space pauses.
    const double start = playhead();
    desktop::press(QStringLiteral("space"));
    ASSERT_TRUE(desktop::waitUntil([&] { return playhead() >= start + 2; }, 30000))
        << "The playhead did not move";
    look(QStringLiteral("playing"));
    desktop::press(QStringLiteral("space"));
    ASSERT_TRUE(
        desktop::waitUntil([&] { return !editor.status()[QStringLiteral("playing")].toBool(); }, 10000));

    // Ctrl+T adds a text at the playhead, and its words field takes the keyboard: what is typed
    // there is the text's, whatever panel held the keyboard before and with or without a window
    // manager.
    desktop::press(QStringLiteral("ctrl+t"));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.clips(QStringLiteral("text")).size() == 1; }, 10000));
    const auto typed = [&] {
        const QJsonArray texts = editor.clips(QStringLiteral("text"));
        return !texts.isEmpty()
            && texts[0][QStringLiteral("text")].toString().contains(QStringLiteral("Abc"));
    };
    // The field takes the keyboard a moment after the text shows (to let it settle).
    ASSERT_TRUE(desktop::typeUntil(QStringLiteral("Abc"), typed))
        << "The typed words did not reach the text: "
        << qPrintable(QJsonDocument(editor.clips(QStringLiteral("text"))).toJson());
    look(QStringLiteral("text"));

    // Export Video…: the sheet's Return is Export…, which opens the save panel; the path typed over
    // the proposed name, then Return.
    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(project));
    desktop::press(QStringLiteral("ctrl+e"));
    const std::optional<QString> exportSheet = nextWindow({project}, QStringLiteral("Export"));
    ASSERT_TRUE(exportSheet) << "Export Video… showed no sheet; showing " << qPrintable(editor.described());
    look(QStringLiteral("export-sheet"));
    const QStringList beforeSave = editor.windows();
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> savePanel = nextWindow(beforeSave, QStringLiteral("Export"));
    ASSERT_TRUE(savePanel) << "Export… showed no save panel; showing " << qPrintable(editor.described());
    look(QStringLiteral("save-panel"));
    desktop::press(QStringLiteral("ctrl+a"));
    desktop::type(exported);
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            const QJsonObject status = editor.status();
            return !status.isEmpty() && !status.contains(QStringLiteral("exporting"))
                && QFileInfo::exists(exported);
        },
        300000))
        << "No video was written at " << qPrintable(exported);
    look(QStringLiteral("exported"));

    const double duration = editor.status()[QStringLiteral("duration")].toDouble();
    const QJsonObject written = probe(exported);
    EXPECT_NEAR(written[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble(), duration,
                0.1);
    QStringList streams;
    for (const QJsonValue stream : written[QStringLiteral("streams")].toArray()) {
        streams.append(stream[QStringLiteral("codec_type")].toString() + QLatin1Char(' ')
                       + stream[QStringLiteral("codec_name")].toString());
        if (stream[QStringLiteral("codec_type")] == QStringLiteral("video")) {
            EXPECT_EQ(stream[QStringLiteral("width")].toInt(), 1080);
            EXPECT_EQ(stream[QStringLiteral("height")].toInt(), 1920);
        }
    }
    EXPECT_EQ(streams, QStringList({QStringLiteral("video h264"), QStringLiteral("audio aac")}));
}

TEST_F(WholeFlow, aNewUserImportsPlaysAddsATextAndExportsThroughTheRealPanels)
{
    QDir().mkpath(editor.path(QStringLiteral("Footage")));
    const QString movie = fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"),
                                              editor.path(QStringLiteral("Footage/beach.mp4")));
    const QString notes = notesFile(editor);

    ASSERT_TRUE(editor.start());
    const std::optional<QString> welcome = nextWindow({}, QStringLiteral("Vistrel"));
    ASSERT_TRUE(welcome) << "No welcome window; showing " << qPrintable(editor.described());
    look(QStringLiteral("welcome"));

    // Return is the welcome window's New Workspace…; Return again is the sheet's Create Workspace.
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> sheet = nextWindow({*welcome}, QStringLiteral("New Workspace"));
    ASSERT_TRUE(sheet) << "No New Workspace sheet; showing " << qPrintable(editor.described());
    look(QStringLiteral("new-workspace"));
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(
        desktop::waitUntil([&] { return editor.status().contains(QStringLiteral("workspace")); }, 30000));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.windows() == QStringList {*welcome}; }, 30000))
        << "Showing " << qPrintable(editor.described());
    look(QStringLiteral("workspace"));

    // Ctrl+N is New Video…; its sheet's Return is Create Video, which opens the project window.
    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(*welcome));
    desktop::press(QStringLiteral("ctrl+n"));
    const std::optional<QString> newVideo = nextWindow({*welcome}, QStringLiteral("New Video"));
    ASSERT_TRUE(newVideo) << "No New Video sheet; showing " << qPrintable(editor.described());
    look(QStringLiteral("new-video"));
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(
        desktop::waitUntil([&] { return editor.status().contains(QStringLiteral("folder")); }, 30000));
    const std::optional<QString> project = projectAlone(*welcome);
    ASSERT_TRUE(project && !HasFailure());
    look(QStringLiteral("project"));

    ASSERT_NO_FATAL_FAILURE(importThroughThePanel(
        *project, QStringLiteral("Choose video or photos to add to Video 1"), notes, movie));
    playAddTextAndExport(*project, editor.path(QStringLiteral("Footage/first-video.mp4")));
}

// Walks once on the bare X server and once under openbox, a window manager that stacks and
// focuses the windows itself.
class WalkUnder
    : public WholeFlow
    , public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        WholeFlow::SetUp();
        if (IsSkipped() || !GetParam())
            return;
        m_prefix = QStringLiteral("openbox-");
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(m_manager.waitForStarted()) << "openbox did not start";
        // Ready once it has taken the screen: it names its check window on the root window.
        ASSERT_TRUE(desktop::waitUntil(
            [] {
                return desktop::run(QStringLiteral("xprop"),
                                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"));
            },
            30000))
            << "openbox did not take the screen";
    }

    void TearDown() override
    {
        if (m_manager.state() != QProcess::NotRunning) {
            m_manager.terminate();
            m_manager.waitForFinished(30000);
        }
        WholeFlow::TearDown();
    }

private:
    QProcess m_manager;
};

// The same walk from a saved .vsl opened with Open… of the welcome window.
TEST_P(WalkUnder, aSavedVideoOpenedFromTheWelcomeWindowIsFilledPlayedAndExported)
{
    QDir().mkpath(editor.path(QStringLiteral("Footage")));
    const QString movie = fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"),
                                              editor.path(QStringLiteral("Footage/beach.mp4")));
    const QString notes = notesFile(editor);
    const QString saved = editor.path(QStringLiteral("Footage/Trip.vsl"));
    Project empty;
    empty.tracks = Project::defaultTracks();
    fixtures::writeAll(saved, *ProjectDocument(empty, std::nullopt).data());

    ASSERT_TRUE(editor.start());
    const std::optional<QString> welcome = nextWindow({}, QStringLiteral("Vistrel"));
    ASSERT_TRUE(welcome) << "No welcome window; showing " << qPrintable(editor.described());
    look(QStringLiteral("welcome"));

    // Ctrl+O is Open Project…; the document's path typed into the panel, and Return, bring its
    // video up in the project window, in front, with the keyboard.
    desktop::press(QStringLiteral("ctrl+o"));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.windows().size() == 2; }, 30000))
        << "Open Project… showed no panel; showing " << qPrintable(editor.described());
    look(QStringLiteral("open-panel"));
    desktop::type(saved);
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> project = projectAlone(*welcome, QStringLiteral("Trip"));
    ASSERT_TRUE(project && !HasFailure()) << "The opened video did not come up alone";
    look(QStringLiteral("opened"));

    ASSERT_NO_FATAL_FAILURE(importThroughThePanel(
        *project, QStringLiteral("Choose video or photos to add to Video 1"), notes, movie));
    playAddTextAndExport(*project, editor.path(QStringLiteral("Footage/trip.mp4")));
}

// The New Workspace sheet's folder chosen in the real folder panel: once the panel closes the sheet
// has the keyboard again, so Return makes the workspace there, and the words then typed into a new
// text are the text's.
TEST_P(WalkUnder, aWorkspaceInAFolderChosenInThePanelTakesTheWordsOfANewText)
{
    const QString chosen = editor.path(QStringLiteral("Chosen"));
    QDir().mkpath(chosen);
    ASSERT_TRUE(editor.start());
    const std::optional<QString> welcome = nextWindow({}, QStringLiteral("Vistrel"));
    ASSERT_TRUE(welcome) << "No welcome window; showing " << qPrintable(editor.described());
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> sheet = nextWindow({*welcome}, QStringLiteral("New Workspace"));
    ASSERT_TRUE(sheet) << "No New Workspace sheet; showing " << qPrintable(editor.described());

    // Tab goes from the name to Change…, whose panel takes the folder's path and Return.
    desktop::press(QStringLiteral("Tab"));
    desktop::press(QStringLiteral("space"));
    const std::optional<QString> panel = nextWindow(
        {*welcome, *sheet},
        QStringLiteral("The workspace folder “My Videos” is made inside the folder you choose."));
    ASSERT_TRUE(panel) << "Change… showed no folder panel; showing " << qPrintable(editor.described());
    look(QStringLiteral("folder-panel"));
    desktop::type(chosen);
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil([&] { return !editor.windows().contains(*panel); }, 10000))
        << "Showing " << qPrintable(editor.described());

    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(*sheet));
    desktop::press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            return editor.status()[QStringLiteral("workspace")].toString()
                == chosen + QStringLiteral("/My Videos");
        },
        30000))
        << "Showing " << qPrintable(editor.described());
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.windows() == QStringList {*welcome}; }, 30000))
        << "Showing " << qPrintable(editor.described());

    ASSERT_NO_FATAL_FAILURE(keyboardBackOn(*welcome));
    desktop::press(QStringLiteral("ctrl+n"));
    const std::optional<QString> newVideo = nextWindow({*welcome}, QStringLiteral("New Video"));
    ASSERT_TRUE(newVideo) << "No New Video sheet; showing " << qPrintable(editor.described());
    desktop::press(QStringLiteral("Return"));
    const std::optional<QString> project = projectAlone(*welcome);
    ASSERT_TRUE(project && !HasFailure());
    desktop::press(QStringLiteral("ctrl+t"));
    ASSERT_TRUE(desktop::waitUntil([&] { return editor.clips(QStringLiteral("text")).size() == 1; }, 10000));
    ASSERT_TRUE(desktop::typeUntil(QStringLiteral("Abc"),
                                   [&] {
                                       const QJsonArray texts = editor.clips(QStringLiteral("text"));
                                       return !texts.isEmpty()
                                           && texts[0][QStringLiteral("text")].toString().contains(
                                               QStringLiteral("Abc"));
                                   }))
        << "The typed words did not reach the text: "
        << qPrintable(QJsonDocument(editor.clips(QStringLiteral("text"))).toJson());
    look(QStringLiteral("chosen-folder-text"));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WalkUnder, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("openbox") : std::string("none");
                         });

} // namespace
