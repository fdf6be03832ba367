// The project window's scripted switches, on a stand-in window and a real editor state, with one
// second of waiting shortened to a few milliseconds: the order and times of the actions, the
// cancelled run, the range sheet's clip, the window sizing and the clicks as Qt reports them.
#include "app/widgets/DebugSwitches.h"
#include "app/Session.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/KeptWindow.h"
#include "editor/state/AppState.h"
#include "editor/state/SheetState.h"
#include "fixtures/Builders.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "workspace/state/WorkspaceState.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// One `acted` signal: `due` counts the shortened seconds as the switches report them, `elapsed` is
// the real time in milliseconds since just before the window was shown.
struct Acted
{
    QString variable;
    int due;
    qint64 elapsed;
};

// Drives the switches through a plain widget. The state lives for the whole test, so what one
// `run` changes is still there for the next, and a test that loops over cases has to reset what it
// compares.
class DebugSwitchesTest : public testing::Test
{
protected:
    DebugSwitchesTest() { state.setDialogService(std::make_unique<ScriptedDialogService>()); }

    // Shows the window with the switches set in `environment` and waits for the run to end.
    QList<Acted> run(const LaunchEnvironment &environment, std::chrono::milliseconds second = 5ms)
    {
        QList<Acted> acted;
        QElapsedTimer clock;
        // Created and connected before the window is shown, because showing it is what starts the
        // run.
        auto *switches = new DebugSwitches(window, state, environment, second);
        // The lambda holds references to two locals of this method; deleting the sender before
        // returning ends the connection while they still exist.
        QObject::connect(switches, &DebugSwitches::acted, [&](const QString &variable, int due) {
            acted.append({variable, due, clock.elapsed()});
        });
        QSignalSpy finished(switches, &DebugSwitches::finished);
        clock.start();
        window.show();
        // With nothing to wait for, the run may already have finished inside `show()`. Waiting
        // then would look for a second signal and time out, so the count is checked first.
        EXPECT_TRUE(finished.count() == 1 || finished.wait(10000));
        // Showing a visible widget does nothing, so the window is hidden to let the next run start
        // with a real show.
        window.hide();
        delete switches;
        return acted;
    }

    // Declared ahead of `state`, which is a reference into it and is bound during construction in
    // this order.
    Session session;
    AppState &state = session.state();
    QWidget window;
};

// Repeats are kept, so a switch that acts twice appears twice.
QStringList variables(const QList<Acted> &acted)
{
    QStringList names;
    for (const Acted &action : acted)
        names.append(action.variable);
    return names;
}

// A widget that records the mouse events Qt hands it.
class MouseLog : public QWidget
{
public:
    using QWidget::QWidget;
    QList<std::pair<QEvent::Type, QPoint>> events;

protected:
    // The handlers do not pass the event to QWidget, which would ignore it and let it travel on to
    // the parent.
    void mousePressEvent(QMouseEvent *event) override { record(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { record(event); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { record(event); }

private:
    void record(QMouseEvent *event) { events.append({event->type(), event->position().toPoint()}); }
};

} // namespace

TEST_F(DebugSwitchesTest, SetSwitchesActInOrderAfterTheirAddedWaits)
{
    // An empty value still counts as set, and an incomplete one still takes its turn: the window
    // size here has no height and the click only one coordinate, yet both are reported.
    const LaunchEnvironment every {
        {QStringLiteral("VISTREL_WINDOW"), QStringLiteral("1280")},
        {QStringLiteral("VISTREL_DEBUG_CLICK"), QStringLiteral("100")},
        {QStringLiteral("VISTREL_DEBUG_EXPORT"), QString()},
        {QStringLiteral("VISTREL_DEBUG_RECORD_PROMPT"), QString()},
        {QStringLiteral("VISTREL_DEBUG_RANGE"), QString()},
        {QStringLiteral("VISTREL_DEBUG_RATIO_MENU"), QString()},
        {QStringLiteral("VISTREL_DEBUG_WORKSPACE_PANEL"), QString()},
        {QStringLiteral("VISTREL_DEBUG_RECORD"), QString()},
        {QStringLiteral("VISTREL_DEBUG_SETTINGS"), QStringLiteral("textStyles")},
    };
    const QList<Acted> acted = run(every);
    EXPECT_EQ(
        variables(acted),
        QStringList({"VISTREL_WINDOW", "VISTREL_DEBUG_CLICK", "VISTREL_DEBUG_EXPORT", "VISTREL_DEBUG_EXPORT",
                     "VISTREL_DEBUG_RECORD_PROMPT", "VISTREL_DEBUG_RANGE", "VISTREL_DEBUG_RATIO_MENU",
                     "VISTREL_DEBUG_WORKSPACE_PANEL", "VISTREL_DEBUG_RECORD", "VISTREL_DEBUG_SETTINGS"}));
    // Each wait is added to the ones before it: the click comes 4 after the window size at 1, so
    // at 5, and the export acts at 9 and again 2 later, at 11.
    const QList<int> dues {1, 5, 9, 11, 13, 17, 21, 25, 27, 29};
    for (qsizetype i = 0; i < acted.size() && i < dues.size(); ++i) {
        EXPECT_EQ(acted[i].due, dues[i]) << acted[i].variable.toStdString();
        // Only a lower bound is checked, as timers may run late on a busy machine. A due time of
        // 29 at 5 ms a second means at least 145 ms.
        EXPECT_GE(acted[i].elapsed, dues[i] * 5) << acted[i].variable.toStdString();
    }
    EXPECT_TRUE(sheetState(state).ratioMenuOpen());
    EXPECT_TRUE(workspaceState(state).workspacePanel());
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::textStyles);
}

TEST_F(DebugSwitchesTest, AbsentSwitchesAndUnknownTabsWaitNothing)
{
    // Any wait at this scale would outlast the 10 seconds `run` allows and fail there, so passing
    // shows that none was made.
    const std::chrono::milliseconds hour = 1h;
    EXPECT_TRUE(run({}, hour).isEmpty());
    // Tab names are matched by case: "textstyles" is ignored where "textStyles" is accepted.
    for (const QString &tab : {QStringLiteral("Account"), QString(), QStringLiteral("textstyles")})
        EXPECT_TRUE(run({{QStringLiteral("VISTREL_DEBUG_SETTINGS"), tab}}, hour).isEmpty())
            << tab.toStdString();
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::transcription);

    // The value is not read as a yes or no, so "no" still opens the panel. Alone it is due at 4
    // rather than 25, since absent switches add no wait.
    const QList<Acted> one = run({{QStringLiteral("VISTREL_DEBUG_WORKSPACE_PANEL"), QStringLiteral("no")}});
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].due, 4);
}

TEST_F(DebugSwitchesTest, HidingTheWindowRunsTheRestAtOnce)
{
    auto *switches = new DebugSwitches(window, state,
                                       {{QStringLiteral("VISTREL_DEBUG_RATIO_MENU"), QString()},
                                        {QStringLiteral("VISTREL_DEBUG_WORKSPACE_PANEL"), QString()}},
                                       1h);
    QSignalSpy acted(switches, &DebugSwitches::acted);
    QSignalSpy finished(switches, &DebugSwitches::finished);
    window.show();
    // Gives the show and anything due at once a chance to run, so that the zero below means the
    // actions are really waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(acted.count(), 0);
    window.hide();
    // `wait` counts only signals that arrive while it runs, so the end has to come from the event
    // loop after `hide()` has returned, not from within it.
    ASSERT_TRUE(finished.wait(5000));
    // Hiding cuts the waits short but drops no action.
    EXPECT_EQ(acted.count(), 2);
    EXPECT_TRUE(sheetState(state).ratioMenuOpen());
    EXPECT_TRUE(workspaceState(state).workspacePanel());
}

TEST_F(DebugSwitchesTest, RangeSheetOpensForTheFirstClipThatIsNeitherPlaceholderNorText)
{
    const MediaAsset photo = make::asset(MediaKind::image, 5);
    const MediaAsset film = make::asset(MediaKind::video, 5);
    const MediaAsset music = make::asset(MediaKind::audio, 30);
    const Clip musicClip = make::clip(music.id, 0, 10);
    const Clip filmClip = make::clip(film.id, 5, 3);
    struct Case
    {
        const char *name;
        Project project;
        std::optional<QUuid> opened;
    };
    // The first project lists its audio track first and still expects the film clip, so the kind
    // of track outranks track order. In the third, the photo is the first candidate and cannot be
    // opened; the search then stops instead of moving on to the film or the music.
    const QList<Case> cases {
        {"video tracks before audio",
         make::project(
             {make::track(TrackKind::audio, {musicClip}),
              make::track(TrackKind::video,
                          {make::placeholder(0, 2), make::text(2, 2, QStringLiteral("Hi")), filmClip})},
             {film, music}),
         filmClip.id},
        {"audio when video holds only placeholders and texts",
         make::project({make::track(TrackKind::video,
                                    {make::placeholder(0, 2), make::text(2, 2, QStringLiteral("Hi"))}),
                        make::track(TrackKind::audio, {musicClip})},
                       {music}),
         musicClip.id},
        {"a photo first ends the search",
         make::project({make::track(TrackKind::video, {make::clip(photo.id, 0, 3), filmClip}),
                        make::track(TrackKind::audio, {musicClip})},
                       {photo, film, music}),
         std::nullopt},
        {"nothing to open", make::project({make::track(TrackKind::video, {make::placeholder(0, 2)})}),
         std::nullopt},
    };
    for (const Case &entry : cases) {
        state.adoptProject(entry.project);
        // Cleared so that a clip opened by the previous case cannot pass for this one's result,
        // above all where nothing should open.
        sheetState(state).rangeEditClip.set(std::nullopt);
        // The switch reports that it acted even when it finds no clip to open.
        EXPECT_EQ(run({{QStringLiteral("VISTREL_DEBUG_RANGE"), QString()}}).size(), 1);
        EXPECT_EQ(sheetState(state).rangeEditClip(), entry.opened) << entry.name;
    }
}

TEST_F(DebugSwitchesTest, WindowSwitchSizesTheLargestWindowAndCentresIt)
{
    // A second visible top-level window, smaller than the 400 by 300 one, which the switch has to
    // leave alone.
    QWidget smaller;
    smaller.setGeometry(0, 0, 300, 200);
    smaller.show();
    const QRect smallerFrame = smaller.frameGeometry();
    window.setGeometry(5, 5, 400, 300);
    // A capital X, a zero side and a side that is not a finite number each leave the geometry
    // untouched.
    for (const QString &refused :
         {QStringLiteral("1280X720"), QStringLiteral("0x300"), QStringLiteral("nanx300")}) {
        run({{QStringLiteral("VISTREL_WINDOW"), refused}});
        EXPECT_EQ(window.geometry(), QRect(5, 5, 400, 300)) << refused.toStdString();
    }
    run({{QStringLiteral("VISTREL_WINDOW"), QStringLiteral("640x480")}});
    // The asked size is that of the frame, not the content. On the 800 by 800 screen these numbers
    // imply, the left edge is (800 - 640) / 2 = 80 and the top (800 - 480) / 2 = 160.
    EXPECT_EQ(window.frameGeometry(), QRect(80, 160, 640, 480));
    EXPECT_EQ(smaller.frameGeometry(), smallerFrame);
    // A frame larger than the screen is centred too; the offscreen platform may then nudge it back
    // by its frame margins, depending on when it hears of the move.
    run({{QStringLiteral("VISTREL_WINDOW"), QStringLiteral("1000x900")}});
    const QRect oversized = window.frameGeometry();
    const QMargins margins = window.windowHandle()->frameMargins();
    // The size must match exactly; only the position, (800 - 1000) / 2 = -100 and (800 - 900) / 2
    // = -50, gets the margins as tolerance.
    EXPECT_EQ(oversized.size(), QSize(1000, 900));
    EXPECT_NEAR(oversized.left(), -100, margins.left());
    EXPECT_NEAR(oversized.top(), -50, margins.top());
}

TEST_F(DebugSwitchesTest, TheWindowSwitchSizeHoldsBelowTheContentsMinimum)
{
    // The project window's shape: a toolbar as tall as its own over content that keeps to 1000 by
    // 680 at least, so the window cannot be made less than about 738 high.
    QMainWindow main;
    auto *item = new QWidget;
    item->setFixedSize(120, 50);
    main.addToolBar(QStringLiteral("Toolbar"))->addWidget(item);
    auto *content = new QWidget;
    content->setMinimumSize(1000, 680);
    main.setCentralWidget(content);
    main.resize(1200, 820);
    main.show();
    // Both heights asked for below must lie under the window's own minimum, or the loop would
    // prove nothing.
    ASSERT_GT(main.minimumHeight(), 720);
    // The fixture's window still triggers the run, but it is made small so that `main` is the
    // largest and gets sized.
    window.resize(300, 200);
    for (const QSize asked : {QSize(1280, 720), QSize(900, 500)}) {
        const QString value = QString::number(asked.width()) + u'x' + QString::number(asked.height());
        run({{QStringLiteral("VISTREL_WINDOW"), value}});
        EXPECT_EQ(main.frameGeometry().size(), asked) << value.toStdString();
        // Delivers pending layout requests, after which the content must still fit inside the
        // window.
        QCoreApplication::sendPostedEvents();
        // `bottom()` is the last row inside the rectangle, hence the height less one.
        EXPECT_LE(content->geometry().bottom(), main.height() - 1) << value.toStdString();
        EXPECT_LE(content->geometry().right(), main.width() - 1) << value.toStdString();
    }
}

TEST_F(DebugSwitchesTest, ClicksReachTheWidgetThereAsQtCountsThem)
{
    window.setGeometry(0, 0, 400, 300);
    auto *target = new MouseLog(&window);
    target->setGeometry(50, 20, 100, 100);
    using Type = QEvent::Type;
    const Type press = QEvent::MouseButtonPress;
    const Type release = QEvent::MouseButtonRelease;
    const Type twice = QEvent::MouseButtonDblClick;
    // The third number is the click count, cut to a whole number, so 1.9 clicks once. Qt turns the
    // second press into a double click and starts afresh with the third. Pieces that are not
    // numbers are skipped, as the "a" shows; a single number clicks nowhere, and x = 10 lies left
    // of the widget, which starts at 50.
    const QList<std::pair<QString, QList<Type>>> cases {
        {QStringLiteral("100,40"), {press, release}},
        {QStringLiteral("100,40,2"), {press, release, twice, release}},
        {QStringLiteral("100,40,3"), {press, release, twice, release, press, release}},
        {QStringLiteral("a,100,40,1.9"), {press, release}},
        {QStringLiteral("100"), {}},
        {QStringLiteral("10,40"), {}},
    };
    // The click is measured from the frame's corner, the widget's position from the content's.
    window.show();
    // The frame margins are read only once the window is on screen, since the platform may not
    // know them earlier.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QMargins frame = window.windowHandle()->frameMargins();
    // The click at 100,40 less the widget's corner at 50,20 gives 50,20; a frame 2 wide on the
    // left and top would make it 48,18.
    const QPoint expectedPoint = QPoint(50, 20) - QPoint(frame.left(), frame.top());
    window.hide();
    for (const auto &[value, expected] : cases) {
        // A right click between the cases, so that no case's first press doubles the last one's.
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(300, 250));
        target->events.clear();
        run({{QStringLiteral("VISTREL_DEBUG_CLICK"), value}});
        QList<Type> types;
        for (const auto &[type, point] : target->events) {
            types.append(type);
            EXPECT_EQ(point, expectedPoint) << value.toStdString();
        }
        EXPECT_EQ(types, expected) << value.toStdString();
    }
}

TEST_F(DebugSwitchesTest, SettingsSwitchBringsUpTheSettingsWindowOnItsTab)
{
    auto delegate = std::make_unique<AppDelegate>(state, nullptr);
    // The delegate has to be launched before the switch acts, as it is the one that owns the
    // settings window; without a delegate the earlier test sees only the tab change.
    delegate->finishLaunching({{}, {}, {}});
    run({{QStringLiteral("VISTREL_DEBUG_SETTINGS"), QStringLiteral("textStyles")}});
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::textStyles);
    ASSERT_NE(delegate->settingsWindow(), nullptr);
    EXPECT_TRUE(delegate->settingsWindow()->isVisible());
    delegate.reset();
}
