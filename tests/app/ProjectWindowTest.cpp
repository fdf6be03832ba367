// The project window on Qt's offscreen platform, without a delegate: which panels its content
// shows for the editor's fields, the timeline row's height, the first and the minimum size, the
// title, the name field and the resize handle. The editor state is a real one.
#include "app/widgets/window/ProjectWindow.h"
#include "app/Session.h"
#include "app/widgets/preview/PreviewArea.h"
#include "app/widgets/window/ContentView.h"
#include "app/widgets/window/TimelineResizeHandle.h"
#include "app/widgets/window/WindowFrame.h"
#include "editor/state/AppState.h"
#include "fixtures/Builders.h"
#include "media/Preview.h"
#include "platform/preferences/AppDefaults.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TimelineScrollBar.h"
#include "timeline/widgets/TimelineView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A shown window on a real state, with one subtitle track and one video track holding a clip.
// Tests change the state, let the events run and measure the widgets, which they find by object
// name or type.
class ProjectWindowTest : public testing::Test
{
protected:
    ProjectWindowTest()
    {
        // The subtitle track stands first and the video track second; the ids are read back by
        // these positions. The clip gets an id made beforehand, so a test can select it without
        // searching.
        state.commitEdit(make::project({make::subtitles(QStringLiteral("Words"), {}),
                                        make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                    {make::withID(clipID, make::clip(0, 2))})}),
                         QStringLiteral("Setup"), std::nullopt, false);
        subtitlesID = state.project().tracks[0].id;
        videoID = state.project().tracks[1].id;
        window.show();
        // An EXPECT, because GoogleTest's ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The timeline's height is stored in the preferences and outlives the session. Without the
    // removal the next test would start from the height this one left.
    ~ProjectWindowTest() override { AppDefaults::store().remove(QStringLiteral("timelineHeight")); }

    // The named view when it is in the window and shown.
    QWidget *view(const char *name) const
    {
        // isVisibleTo asks whether the view or a parent below the window is hidden, whatever the
        // window's own state. A panel that doesn't exist and one that is hidden both give null, so
        // tests needn't know which of the two a closed panel is.
        auto *found = window.findChild<QWidget *>(QLatin1String(name));
        return found && found->isVisibleTo(&window) ? found : nullptr;
    }

    // Runs the events pending now, once. Sizes that may take several rounds of layout are waited
    // for with qWaitFor instead.
    void settle() { QCoreApplication::processEvents(); }

    Session session;
    AppState &state = session.state();
    // Declared after the state it is built on and so destroyed before it. The ids below are
    // initialised later still, but the constructor's body, which uses them, runs after all
    // members.
    ProjectWindow window {state};
    QUuid clipID = QUuid::createUuid();
    QUuid subtitlesID;
    QUuid videoID;
};

// The side of the window has one place for two panels. The subtitle sidebar takes it only while
// the track panel is shown and a subtitle track is active; otherwise a selected clip brings its
// inspector.
TEST_F(ProjectWindowTest, panelsFollowTrackPanelActiveTrackAndSelection)
{
    // "unknown" becomes a fresh id that no track has, which must give the same picture as no
    // active track.
    enum class Active { none, video, subtitles, unknown };
    struct Case
    {
        const char *name;
        bool showTrackPanel;
        Active active;
        bool selected;
        bool trackPanel;
        // The one side panel expected, or null when neither may show.
        const char *sidePanel;
    };
    // The third and fourth rows differ only in showTrackPanel: with the same subtitle track and
    // clip, the hidden panel gives the inspector and the shown one the subtitle sidebar.
    const Case cases[] = {
        {"nothing", false, Active::none, false, false, nullptr},
        {"selection alone", false, Active::none, true, false, "ClipInspectorSidebar"},
        {"hidden panel keeps the inspector", false, Active::subtitles, true, false, "ClipInspectorSidebar"},
        {"subtitles take the side", true, Active::subtitles, true, true, "SubtitleSidebar"},
        {"video track and clip", true, Active::video, true, true, "ClipInspectorSidebar"},
        {"video track alone", true, Active::video, false, true, nullptr},
        {"unknown track", true, Active::unknown, false, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUuid> active = c.active == Active::video ? std::optional(videoID)
            : c.active == Active::subtitles                           ? std::optional(subtitlesID)
            : c.active == Active::unknown                             ? std::optional(QUuid::createUuid())
                                                                      : std::nullopt;
        // All three fields are set in each round, so no row depends on the one before it.
        state.activeTrack.set(active);
        state.showTrackPanel.set(c.showTrackPanel);
        state.selection.set(c.selected ? std::optional(clipID) : std::nullopt);
        settle();
        EXPECT_EQ(view("TrackPanel") != nullptr, c.trackPanel);
        // Both panels are checked in each row, so the wrong one showing beside the right one fails
        // too.
        for (const char *side : {"ClipInspectorSidebar", "SubtitleSidebar"})
            EXPECT_EQ(view(side) != nullptr, c.sidePanel && qstrcmp(side, c.sidePanel) == 0) << side;
        const QWidget *preview = view("PreviewArea");
        ASSERT_TRUE(preview);
        // The preview's right edge in the window's coordinates. It meets the window's edge exactly
        // when no side panel takes room there.
        const int previewRight = preview->mapTo(&window, QPoint(preview->width(), 0)).x();
        EXPECT_EQ(previewRight == window.width(), c.sidePanel == nullptr);
    }
}

TEST_F(ProjectWindowTest, panelsAreMadeAnewForAnotherTrackOrClipAndKeptOtherwise)
{
    state.activateTrack(subtitlesID);
    settle();
    QWidget *sidebar = view("SubtitleSidebar");
    ASSERT_TRUE(sidebar);
    // The pointer notices the deletion itself. Comparing addresses would not do, as a new sidebar
    // could be given the address of the old one.
    const QPointer<QWidget> watched(sidebar);
    // An edit that changes nothing and a moved playhead are both changes the window hears of. The
    // same widget must remain, since a new one would lose whatever was being done in it.
    state.commitEdit(state.project(), QStringLiteral("Nothing"));
    preview(state).currentTime.set(1.0);
    settle();
    EXPECT_EQ(view("SubtitleSidebar"), sidebar);

    Project next = state.project();
    next.addSubtitleTrack({}, QStringLiteral("Other"));
    state.commitEdit(next, QStringLiteral("Add"), std::nullopt, false);
    // Index 0 is taken to be the track just added. Activating it changes the id the sidebar stands
    // for, and that is what makes a new one due.
    state.activateTrack(state.project().tracks[0].id);
    settle();
    // The old sidebar must be deleted and not just hidden.
    EXPECT_FALSE(watched);
    EXPECT_TRUE(view("SubtitleSidebar"));
}

// The timeline row is the timeline's height while the preview keeps its minimum; a taller one gives
// way, and shows whole again once the window has room for it.
TEST_F(ProjectWindowTest, theTimelineRowIsTheTimelineHeightWhileThePreviewKeepsItsMinimum)
{
    QWidget *row = window.findChild<QWidget *>(QStringLiteral("TimelineRow"));
    QWidget *viewer = window.findChild<QWidget *>(QStringLiteral("ViewerRow"));
    const auto *preview = window.findChild<PreviewArea *>();
    ASSERT_TRUE(row && viewer && preview);
    state.setTimelineHeight(200);
    settle();
    EXPECT_EQ(row->height(), 200);
    // The viewer's height beside a timeline of 200 is the base for the sums below: both rows share
    // one fixed total, viewerHeight + 200.
    const int viewerHeight = viewer->height();
    state.setTimelineHeight(260);
    settle();
    EXPECT_EQ(row->height(), 260);
    // 60 more for the timeline, from 200 to 260, is exactly what the viewer gives up, so the
    // handle and the rest keep their size.
    EXPECT_EQ(viewer->height(), viewerHeight - 60);
    EXPECT_EQ(view("TimelineResizeHandle")->height(), TimelineResizeHandle::height);

    // 600 is more than the default window can spare, so the preview stops at its minimum and the
    // row gets only what is left of the total.
    state.setTimelineHeight(600);
    settle();
    EXPECT_EQ(preview->preview()->height(), ContentView::minimumPreviewHeight);
    EXPECT_EQ(row->height(), viewerHeight + 200 - viewer->height()) << "the timeline took the rest";
    EXPECT_EQ(state.timelineHeight(), 600) << "the stored height stays";
    // With 400 more the stored 600 fits. Nobody sets the height again, so the row has to return to
    // it by itself.
    window.resize(ProjectWindow::defaultSize + QSize(0, 400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->height() == 600; }, 5000)) << row->height();
    EXPECT_GT(preview->preview()->height(), ContentView::minimumPreviewHeight);
}

TEST_F(ProjectWindowTest, theContentNeverGetsSmallerThanItsMinimum)
{
    EXPECT_EQ(window.size(), ProjectWindow::defaultSize);
    // Far below the minimum in both directions. The central widget is measured and not the window,
    // because the minimum is that of the content.
    window.resize(400, 300);
    settle();
    EXPECT_GE(window.centralWidget()->width(), ProjectWindow::minimumContentSize.width());
    EXPECT_GE(window.centralWidget()->height(), ProjectWindow::minimumContentSize.height());
}

// At the smallest sizes the window allows (its minimum, and a 1280 x 720 frame as the window-size
// option gives it) the timeline gives way to the preview: it shows whole rows only, and its scroll
// bar while rows are hidden; the preview keeps its minimum.
TEST_F(ProjectWindowTest, theSmallestWindowsShowWholeRowsAndAScrollBarForTheRest)
{
    // Five tracks are needed here: their rows are more than the small timeline can hold, so some
    // are always hidden.
    state.commitEdit(
        make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2)}),
                       make::track(TrackKind::text, QStringLiteral("Titles")),
                       make::subtitles(QStringLiteral("Words"), {}),
                       make::track(TrackKind::audio, QStringLiteral("Audio 1")),
                       make::track(TrackKind::audio, QStringLiteral("Music"))}),
        QStringLiteral("Setup"), std::nullopt, false);
    auto *host = window.findChild<TimelineHost *>();
    const auto *preview = window.findChild<PreviewArea *>();
    ASSERT_TRUE(host && preview);
    const TimelineView &timeline = host->view();
    const struct
    {
        const char *name;
        // Brings the window to the row's size. The first way asks for too little and ends at the
        // minimum, the second sets the outer frame.
        std::function<void()> size;
    } sizes[] = {
        {"the minimum", [&] { window.resize(400, 300); }},
        {"1280 x 720",
         [&] {
             const QRect frame(QPoint(0, 0), QSize(1280, 720));
             // These work on the native window, which exists because the fixture has shown it. The
             // frame includes any decoration, so the check after the loop compares frameGeometry
             // and not size.
             WindowFrame::admitFrame(*window.windowHandle(), frame);
             WindowFrame::setFrame(*window.windowHandle(), frame);
         }},
    };
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.name);
        size.size();
        settle();
        // The rows mean nothing until the timeline has given way, so the checks wait until it is
        // lower than 250.
        ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.height() < 250; }, 5000)) << timeline.height();
        bool hidden = false;
        for (const timeline::RowLayout &row : timeline.rows()) {
            // A row passes when it ends at or above the lower edge, or starts at or below it. With
            // an edge at 200, rows from 150 to 200 and from 200 to 250 pass, while one from 180 to
            // 230 is cut.
            EXPECT_TRUE(row.bottom() <= timeline.height() || row.y >= timeline.height())
                << "a row from " << row.y << " to " << row.bottom() << " is cut at " << timeline.height();
            hidden = hidden || row.bottom() > timeline.height();
        }
        // Makes sure that the round tested something: with all five rows in view the scroll bar
        // would have no reason to show.
        EXPECT_TRUE(hidden) << "five rows fit";
        EXPECT_TRUE(host->scrollBar().isVisibleTo(host));
        EXPECT_GE(preview->preview()->height(), ContentView::minimumPreviewHeight);
    }
    EXPECT_EQ(window.frameGeometry().size(), QSize(1280, 720));

    // Scrolled to its end, the bar follows; with rows enough for the room it goes once the first row
    // is back in view.
    host->scrollBar().setValue(host->scrollBar().maximum());
    // The bar, the view and the state must agree on one position.
    EXPECT_EQ(timeline.scrollY(), host->scrollBar().maximum());
    EXPECT_EQ(state.timelineScrollY(), timeline.scrollY());
    // Two rows would fit, but the view is still scrolled and the first row lies partly under the
    // ruler. The bar has to stay until that row is reachable again.
    state.commitEdit(
        make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2)}),
                       make::track(TrackKind::audio, QStringLiteral("Audio 1"))}),
        QStringLiteral("Fewer"), std::nullopt, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->scrollBar().isVisibleTo(host); }, 5000))
        << "the first row is cut under the ruler";
    // Back at the top nothing is hidden any more, and the bar goes.
    host->scrollBar().setValue(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host->scrollBar().isVisibleTo(host); }, 5000));
}

// Whatever the window's size and the tracks, every row and the "Add Track" row below them show
// whole, or the scroll bar shows to reach them; a timeline that gives way to the preview cuts no
// row in half.
TEST_F(ProjectWindowTest, everyRowShowsWholeOrTheBarReachesIt)
{
    auto *host = window.findChild<TimelineHost *>();
    ASSERT_TRUE(host);
    const TimelineView &timeline = host->view();
    QWidget *row = window.findChild<QWidget *>(QStringLiteral("TimelineRow"));
    ASSERT_TRUE(row);
    // Each round takes the first entries of this list: two tracks are subtitles and text, and
    // seven are all of them.
    const TrackKind kinds[] = {TrackKind::subtitles, TrackKind::text,  TrackKind::video, TrackKind::video,
                               TrackKind::audio,     TrackKind::audio, TrackKind::audio};
    // From a roomy window to a small one, so the timeline is seen both at its full height and
    // giving way.
    const QSize frames[] = {{1536, 960}, {1280, 720}, {1000, 695}};
    for (const QSize &size : frames) {
        for (const qsizetype count : {2, 4, 5, 7}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << ", " << count << " tracks");
            // The project is replaced in each round and its tracks have no clips; only the number
            // and kinds of rows matter here.
            QList<Track> tracks;
            for (qsizetype i = 0; i < count; ++i)
                tracks.append(make::track(kinds[i], QStringLiteral("Track %1").arg(i + 1)));
            state.commitEdit(make::project(tracks), QStringLiteral("Tracks"), std::nullopt, false);
            const QRect frame(QPoint(0, 0), size);
            WindowFrame::admitFrame(*window.windowHandle(), frame);
            WindowFrame::setFrame(*window.windowHandle(), frame);
            // The frame comes first, as the row's height is worked out from the window's size.
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() == size; }, 5000));
            // The row takes the fixed height the window's size gave it, and the timeline the row's,
            // once their layouts have run.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return row->height() == row->maximumHeight() && timeline.height() == row->height(); },
                5000));
            settle();
            // Read once after both waits, so that all checks of the round use the same edge.
            const int shown = timeline.height();
            const bool bar = host->scrollBar().isVisibleTo(host);
            // A timeline giving way to the preview ends below a whole row.
            const bool gaveWay = shown < state.timelineHeight();
            for (const timeline::RowLayout &row : timeline.rows()) {
                // The whole-row rule holds only for a timeline that gave way. At its stored height
                // it may end in the middle of a row, and then the next check asks for the bar.
                EXPECT_TRUE(!gaveWay || row.bottom() <= shown || row.y >= shown)
                    << "a row from " << row.y << " to " << row.bottom() << " is cut at " << shown;
                EXPECT_TRUE(row.bottom() <= shown || bar) << "a row below " << shown << " with no bar";
            }
            // The lower end of the "Add Track" row: where its zone begins below the last track,
            // plus the height of the zone.
            const double addRowEnd
                = timeline::Metrics::addZoneTop(timeline.rows()) + timeline::Metrics::addZone;
            EXPECT_TRUE(addRowEnd <= shown || bar)
                << "the Add Track row ends at " << addRowEnd << ", below " << shown;
        }
    }
}

// The rows follow one rule: each side is four fifths of the screen's, but never less than the
// default's. 1920 x 1200 gives 1536 x 960. For 1440 x 1200 the width would be 1152 and stays at
// 1200, while the height still becomes 960. 2560 x 1408 gives 1126.4, cut to 1126. The area's
// offset plays no part, and an empty area gives the default.
TEST(ProjectWindowFirstSize, growsWithARoomyScreenAndKeepsTheDefaultOnASmallOne)
{
    struct Case
    {
        QRect area;
        QSize size;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1200), QSize(1536, 960)},
        {QRect(0, 32, 2560, 1408), QSize(2048, 1126)},
        {QRect(0, 0, 1920, 1050), QSize(1536, 840)},
        {QRect(0, 0, 1440, 1200), QSize(1200, 960)},
        {QRect(0, 0, 1440, 900), ProjectWindow::defaultSize},
        {QRect(0, 0, 1024, 768), ProjectWindow::defaultSize},
        {QRect(), ProjectWindow::defaultSize},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProjectWindow::firstSize(c.area), c.size) << c.area.width() << "x" << c.area.height();
}

// The desktop suite's screen, offset as a second monitor would be: the window opens on it at its
// first size, centred, and with the track panel and the clip inspector both open the 9:16 preview
// above a timeline of the default height is still larger than a thumbnail (at 1200 × 820 it is
// 224 × 396 here).
TEST(ProjectWindowOnARoomyScreen, opensCentredAndKeepsAUsablePreviewBesideBothPanels)
{
    // The area starts at x = 1920, so a window centred without regard to the offset would land on
    // the wrong screen.
    const QRect area(1920, 0, 1920, 1200);
    const QUuid clipID = QUuid::createUuid();
    Session session;
    AppState &state = session.state();
    state.commitEdit(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                {make::withID(clipID, make::clip(0, 2))})}),
                     QStringLiteral("Setup"), std::nullopt, false);
    // Set outright, because a session starts from the stored height and the preview's size depends
    // on it.
    state.setTimelineHeight(AppState::defaultTimelineHeight, AppState::Persistence::later);
    ProjectWindow window(state, area);
    // Size and place are checked before the window is shown, so they come from its construction.
    EXPECT_EQ(window.size(), ProjectWindow::firstSize(area));
    EXPECT_EQ(window.frameGeometry().center(), area.center());

    // Both panels are opened before the preview is measured, as they are what narrows it.
    state.showTrackPanel.set(true);
    state.activeTrack.set(state.project().tracks[0].id);
    state.selection.set(clipID);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    for (const char *panel : {"TrackPanel", "ClipInspectorSidebar"}) {
        const auto *shown = window.findChild<QWidget *>(QLatin1String(panel));
        EXPECT_TRUE(shown && shown->isVisibleTo(&window)) << panel;
    }
    const auto *preview = window.findChild<PreviewArea *>();
    ASSERT_TRUE(preview);
    const QSize size = preview->preview()->size();
    // 270 x 480 is the smallest 9:16 preview accepted: 270 / 9 * 16 = 480.
    EXPECT_GE(size.width(), 270) << size.width() << "x" << size.height();
    EXPECT_GE(size.height(), 480) << size.width() << "x" << size.height();
}

TEST(ProjectWindowTitle, namesTheProjectAndWhereItsChangesStand)
{
    struct Case
    {
        const char *path;
        bool dirty;
        const char *title;
    };
    // A saved file is named without its suffix, but a project.json inside a workspace takes the
    // name of its folder, "Clip". The same unsaved change reads "Edited" for a file and "Saving…"
    // in the workspace. "[*]" is Qt's placeholder for the modified mark in a window title, so a
    // name that contains it has to come through literally.
    const Case cases[] = {
        {nullptr, false, "Untitled"},
        {nullptr, true, "Untitled — Edited"},
        {"/tmp/Trip.vsl", false, "Trip"},
        {"/tmp/Trip.vsl", true, "Trip — Edited"},
        {"/tmp/space/projects/Clip/project.json", false, "Clip — In workspace"},
        {"/tmp/space/projects/Clip/project.json", true, "Clip — Saving…"},
        {"/tmp/[*] odd.vsl", false, "[*] odd"},
    };
    Session session;
    AppState &state = session.state();
    ProjectWindow window(state);
    // Creates the native window without showing it; windowHandle() would be null before that.
    window.createWinId();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        state.projectURL.set(c.path ? std::optional(QUrl::fromLocalFile(QString::fromUtf8(c.path)))
                                    : std::nullopt);
        state.isDirty.set(c.dirty);
        // The native window's title is read, since windowTitle() returns the text before Qt has
        // worked out its placeholders.
        EXPECT_EQ(window.windowHandle()->title(), QString::fromUtf8(c.title));
        // The toolbar says the same under the name.
        const auto *shown = window.findChild<QLabel *>(QStringLiteral("ProjectSubtitle"));
        ASSERT_TRUE(shown);
        // Everything after the first dash: "Trip — Edited" gives "Edited", and "Trip" gives an
        // empty text, for which the label must be hidden.
        const QString subtitle = QString::fromUtf8(c.title).section(QStringLiteral(" — "), 1);
        EXPECT_EQ(shown->text(), subtitle);
        // isHidden() tells the label's own setting. isVisible() would be false throughout, as this
        // window is never shown.
        EXPECT_EQ(!shown->isHidden(), !subtitle.isEmpty());
    }
    // The workspace rows set an edited project at a path that is only an example, so a save still
    // waiting is called off before the state goes.
    state.cancelWorkspaceSave();
}

TEST_F(ProjectWindowTest, editingTheNameOfAProjectOutsideAWorkspaceShowsItsNameAgain)
{
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("ProjectNameField"));
    ASSERT_TRUE(field);
    // Focus comes by a click only, so the field does not take the keyboard by way of the Tab key.
    EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(field->text(), QStringLiteral("Untitled"));
    // Return confirms and Escape gives up, and for a project without a workspace both must end
    // with the old name in the field.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        field->setFocus();
        // With everything selected, the typed text replaces the name instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Holiday"));
        QTest::keyClick(field, key);
        EXPECT_EQ(field->text(), QStringLiteral("Untitled")) << key;
    }
    // "Edited" comes from the fixture's own edit; the typed name has reached neither the title nor
    // the project.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled — Edited"));
}

// Sends what the mouse does to the handle, at screen heights, as a drag that may leave the window.
class HandleDrag
{
public:
    explicit HandleDrag(TimelineResizeHandle &handle)
        : m_handle(handle)
    {
    }

    // `buttons` are those still held after the event, so a release passes none. A move has no
    // button of its own that changed, as Qt expects.
    void send(QEvent::Type type, double screenY, Qt::MouseButtons buttons)
    {
        // The handle moves with the timeline it resizes, so the local position is worked out from
        // the screen position for each event. A local position kept from the press would drift
        // with the handle.
        const QPointF global(m_handle.mapToGlobal(QPoint(10, 0)).x(), screenY);
        QMouseEvent event(type, m_handle.mapFromGlobal(global), m_handle.window()->mapFromGlobal(global),
                          global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&m_handle, &event);
    }
    void press(double y) { send(QEvent::MouseButtonPress, y, Qt::LeftButton); }
    void move(double y) { send(QEvent::MouseMove, y, Qt::LeftButton); }
    void release(double y) { send(QEvent::MouseButtonRelease, y, Qt::NoButton); }

private:
    // Not owned: the handle must outlive the drag.
    TimelineResizeHandle &m_handle;
};

TEST_F(ProjectWindowTest, draggingTheHandleMeasuresFromTheDragsStartWithinTheLimits)
{
    struct Case
    {
        double start;
        // Pointer positions relative to the start of the drag, not steps from one to the next;
        // negative is upwards.
        QList<double> pointerMoves;
        double height;
    };
    // The height is the start minus the last position, kept within the limits: 850 with -100 and
    // then -50 ends at 900, where adding the moves up would give 1000. 300 with 200 would be 100
    // and stops at 160. The last row overshoots both limits and still ends at 300 + 40 = 340, so
    // what went beyond a limit is not carried along.
    const Case cases[] = {
        {850, {-100}, 900}, {850, {-100, -50}, 900},        {850, {-100, 25}, 825},
        {300, {200}, 160},  {300, {-4000, 5000, -40}, 340},
    };
    auto *handle = window.findChild<TimelineResizeHandle *>();
    ASSERT_TRUE(handle);
    HandleDrag drag(*handle);
    // Tall enough to show the tallest timeline whole.
    window.resize(ProjectWindow::defaultSize + QSize(0, 700));
    settle();
    for (const Case &c : cases) {
        state.setTimelineHeight(c.start);
        const double startY = 500;
        drag.press(startY);
        EXPECT_TRUE(handle->isDragging());
        for (double y : c.pointerMoves)
            drag.move(startY + y);
        drag.release(startY + c.pointerMoves.last());
        EXPECT_FALSE(handle->isDragging());
        EXPECT_EQ(state.timelineHeight(), c.height) << c.start;
    }
    // No button was pressed again, so the height of the last row has to stay.
    drag.move(0);
    EXPECT_EQ(state.timelineHeight(), 340) << "a move after the release resizes nothing";
    // A second session reads the preferences anew, so the released height must already be stored.
    EXPECT_EQ(Session().state().timelineHeight(), 340) << "the next run starts from the stored height";

    // In a window too short for the stored height the drag starts from the height shown.
    window.resize(ProjectWindow::defaultSize);
    state.setTimelineHeight(850);
    settle();
    const int shown = window.findChild<QWidget *>(QStringLiteral("TimelineRow"))->height();
    // Makes sure that the shown and the stored height differ; otherwise the last check could not
    // tell them apart.
    ASSERT_LT(shown, 850);
    drag.press(500);
    // 30 downwards takes 30 from the height shown. Counting from the stored height would give 820,
    // and the handle would not follow the pointer.
    drag.move(530);
    drag.release(530);
    EXPECT_EQ(state.timelineHeight(), shown - 30);
}

TEST(TimelineHeightSetting, aStoredHeightThatIsNoNumberGivesTheDefault)
{
    // Stored before the session is made, as the session takes its height from the store. The entry
    // is removed at the end because this test has no fixture to do it.
    AppDefaults::store().setValue(QStringLiteral("timelineHeight"), QStringLiteral("tall"));
    EXPECT_EQ(Session().state().timelineHeight(), AppState::defaultTimelineHeight);
    AppDefaults::store().remove(QStringLiteral("timelineHeight"));
}

} // namespace
