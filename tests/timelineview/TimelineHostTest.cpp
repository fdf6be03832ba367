// The host between the editor state and the timeline view, with a real editor state: fit requests,
// zoom and vertical scroll both ways, commits and live volume, the caption commands, recording
// hand-over, callbacks after the project went, the focus rule, and pointer gestures reaching the
// state as one named step each.

#include "timeline/widgets/TimelineHost.h"
#include "PointerEvents.h"
#include "TimelineViewSession.h"
#include "editor/commands/TrackCommands.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"
#include "kit/Palette.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "media/clips/AdjustCommand.h"
#include "recording/RecordingState.h"
#include "render/media/MediaImporter.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/widgets/TimelineScrollBar.h"
#include "viewer/PlayerController.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// Runs a real timeline host against the editor state of the base fixture and checks both
// directions between them. A change to the state reaches the view when the event loop next runs,
// so tests set a value, call turn() and then read the view. The view's callbacks write to the
// state within the call, and tests read the result straight away. Most tests open a project, build
// the host with makeHost() and let one turn pass before sending gestures; those about focus and
// first paint build a host in a window of their own.
struct TimelineHostTest : EditorTestOf<TimelineViewSession>
{
    // Null until makeHost() runs. As a member of the derived fixture it is destroyed before
    // anything the base class holds, so the host does not outlive the state it was given.
    std::unique_ptr<TimelineHost> host;

    // Dereferences the host unchecked, so makeHost() has to come first, and the reference dies
    // with the host.
    TimelineView &view() const { return host->view(); }

    // The host stays hidden here, and a hidden widget has had no layout pass to hand its size
    // down, so the view is sized directly as well. The pointer and scroll tests count on this 1000
    // by 300 area.
    void makeHost()
    {
        host = std::make_unique<TimelineHost>(state);
        host->resize(1000, 300);
        host->view().resize(1000, 300);
    }
    // Lets the host's push for this turn run.
    static void turn() { QCoreApplication::processEvents(); }

    // The playing item's level for one composition track at its start; 1 without a mix entry.
    float mixedVolume(int32_t trackID)
    {
        // Read from the current item on each call, so a mix swapped in meanwhile is seen. The item
        // itself is not checked for null: a caller needs a project opened with its preview built.
        const auto &mix = preview(state).player.currentItem()->audioMix;
        const av::AudioMixInputParameters *parameters = mix ? mix->parameters(trackID) : nullptr;
        return parameters ? parameters->volume(av::MediaTime()) : 1.0f;
    }

    // Returns the id under which the media was imported, for clips to refer to. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value, so a failed
    // import still returns its id and the test goes on.
    QUuid importMedia(const QString &fixture)
    {
        const QUuid id = QUuid::createUuid();
        const QUrl url = QUrl::fromLocalFile(fixtures::media(fixture));
        EXPECT_TRUE(fixtures::await(importer(state).importFile(url, id)).ok());
        return id;
    }
};

TEST_F(TimelineHostTest, AFitAskedBeforeTheViewIsNotAnsweredAndTwoAsksInOneTurnGiveOneFit)
{
    open(make::project({make::track(TrackKind::video, {make::clip(0, 100)})}));
    // Raised before any host exists. The new host must take the number it finds as already dealt
    // with, or the zoom of 80 checked below would be replaced by a fit.
    state.fitRequest.set(state.fitRequest() + 1);
    makeHost();
    turn();
    EXPECT_EQ(view().pixelsPerSecond(), 80);
    EXPECT_EQ(state.zoom(), 80);

    QSignalSpy stored(&state.zoom, &ObservedSignals::assigned);
    // Both requests fall before the same turn, so the host sees only the last number and fits
    // once; a fit for each would store the zoom twice.
    state.fitRequest.set(state.fitRequest() + 1);
    state.fitRequest.set(state.fitRequest() + 1);
    turn();
    EXPECT_EQ(stored.count(), 1);
    // 100 s at 80 points a second is 8000 points wide against a view of 1000, so a real fit cannot
    // leave the zoom at 80.
    EXPECT_NE(state.zoom(), 80);
    EXPECT_EQ(view().pixelsPerSecond(), state.zoom());
    EXPECT_EQ(host->lastFit(), state.fitRequest());
}

TEST_F(TimelineHostTest, AZoomFromTheViewIsStoredOnceAndNotPushedBack)
{
    makeHost();
    turn();
    QSignalSpy stored(&state.zoom, &ObservedSignals::assigned);
    // Counts layout passes. A stored zoom pushed back into the view and applied again would show
    // up as a second pass.
    QSignalSpy passes(&view(), &TimelineView::laidOut);
    view().setZoom(120, std::nullopt, true);
    turn();
    EXPECT_EQ(state.zoom(), 120);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(passes.count(), 1) << "the push found the view's scale equal";

    // The other direction: this assignment is itself the second one the spy counts, so an echo
    // from the view would make three.
    state.zoom.set(40);
    turn();
    EXPECT_EQ(view().pixelsPerSecond(), 40);
    EXPECT_EQ(stored.count(), 2) << "a zoom pushed in does not come back";
}

TEST_F(TimelineHostTest, TheRowsScrollAndTheStatesScrollStayEqualBothWays)
{
    // Eight video rows of 70 points below a 32-point ruler need 592 points, well over the view's
    // 300, so scroll offsets of 50 and 20 are both in range and not clamped.
    QList<Track> tracks;
    for (int i = 0; i < 8; ++i)
        tracks.append(make::track(TrackKind::video));
    open(make::project(tracks));
    makeHost();
    turn();
    state.timelineScrollY.set(50);
    turn();
    EXPECT_EQ(view().scrollY(), 50);
    // View to state needs no turn, as the check that follows at once shows. The turn after it
    // proves that the pending push does not bring the old 50 back.
    view().setVerticalScroll(20);
    EXPECT_EQ(state.timelineScrollY(), 20);
    turn();
    EXPECT_EQ(view().scrollY(), 20);
}

// With rows hidden, the scroll bar shows in a column of its own right of the view, level with the
// rows below the ruler: never over a clip, and on the canvas that the ruler and rows lie on.
TEST_F(TimelineHostTest, TheScrollBarStandsBesideTheClipsBelowTheRuler)
{
    QList<Track> tracks;
    for (int i = 0; i < 8; ++i)
        tracks.append(make::track(TrackKind::video, {make::clip(0, 60)}));
    open(make::project(tracks));
    makeHost();
    host->show();
    const TimelineScrollBar &bar = host->scrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.isVisible(); }, 5000));
    // Both areas are mapped into the host's coordinates, since the bar and the view each have an
    // origin of their own and could not be compared otherwise.
    const QRect barArea(bar.mapTo(host.get(), QPoint()), bar.size());
    const QRect clipsArea(view().mapTo(host.get(), QPoint()), view().size());
    EXPECT_FALSE(barArea.intersects(clipsArea));
    EXPECT_TRUE(host->rect().contains(barArea));
    EXPECT_EQ(barArea.top(), timeline::Metrics::rulerHeight);
    EXPECT_EQ(barArea.bottom(), clipsArea.bottom());
    // On the view's canvas, the handle (at the top, the rows at theirs) lighter than it.
    const QImage shot = host->grab().toImage();
    // One pixel left of the bar, at the same height as the handle's sample, so the two colours are
    // taken side by side from one picture.
    const QColor canvas = shot.pixelColor(barArea.left() - 1, barArea.top() + 12);
    const QColor handle = shot.pixelColor(barArea.center().x(), barArea.top() + 12);
    EXPECT_EQ(canvas, kit::colour(kit::Colour::canvas));
    EXPECT_GT(handle.lightness(), canvas.lightness() + 30) << qPrintable(handle.name());
}

// The level a drag leaves goes through the editor's adjust command: one "Adjust Volume" step,
// and on a track locked meanwhile the command's refusal as the alert, the project untouched.
TEST_F(TimelineHostTest, ALevelFromTheViewIsTheAdjustCommandsStepOrItsRefusal)
{
    const Clip clip = make::clip(0, 4), held = make::clip(0, 4);
    open(make::project(
        {make::track(TrackKind::video, {clip}), make::locked(make::track(TrackKind::video, {held}))}));
    makeHost();
    turn();
    EXPECT_TRUE(view().onAdjustClip(ClipAdjustment {clip.id, 0.5f, std::nullopt}));
    EXPECT_FLOAT_EQ(state.project().tracks.at(0).clips.at(0).volume, 0.5f);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Adjust Volume")});
    // Copied after the first, accepted adjustment, so the comparison below covers the refused one
    // alone. It also supplies the locked track from which the expected sentence is built.
    const Project before = state.project();
    EXPECT_FALSE(view().onAdjustClip(ClipAdjustment {held.id, 0.5f, std::nullopt}));
    EXPECT_EQ(state.project(), before);
    EXPECT_EQ(state.errorMessage(), windowSentence(lockedRefusal(&before.tracks.at(1))));
}

TEST_F(TimelineHostTest, ALiveVolumeChangeSwapsTheMixAndCommitsNothing)
{
    const QUuid tone = importMedia(QStringLiteral("tone.m4a"));
    const Clip clip = make::clip(tone, 0, 2);
    open(make::project({make::track(TrackKind::audio, {clip})}), true);
    ASSERT_TRUE(preview(state).built() && preview(state).player.currentItem());
    makeHost();
    // The mix is keyed by composition track, not by clip, so the clip's id has to be translated
    // through the built preview first.
    const int32_t trackID = preview(state).built()->audioTrackIDs.value(clip.id);
    EXPECT_FLOAT_EQ(mixedVolume(trackID), 1);
    Project quieter = state.project();
    quieter.tracks[0].clips[0].volume = 0.25f;
    const Project before = state.project();
    // No turn follows: the player's mix has to change within the call, while the project and the
    // undo stack stay as they were.
    view().onLiveVolumeChange(quieter);
    EXPECT_FLOAT_EQ(mixedVolume(trackID), 0.25f);
    EXPECT_EQ(state.project(), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TimelineHostTest, CallbacksForAProjectThatWasReplacedChangeNothing)
{
    open(make::project({make::track(TrackKind::video, {make::clip(0, 4)})}));
    makeHost();
    turn();
    Project stale = state.project();
    stale.tracks[0].clips[0].timelineStart = 3;
    // Leaves the view in the middle of a drag on the old project, so that the replacement below
    // has something to end.
    view().setDragProject(stale);
    const Project fresh = make::project({make::track(TrackKind::audio)});
    state.adoptProject(fresh);
    // Called before the turn, while the view has not yet been given the new project. The clip is
    // no longer in the state, and the callback still answers true: a lost clip is not treated as a
    // refusal, and nothing is written to the new project.
    EXPECT_TRUE(view().onAdjustClip(ClipAdjustment {stale.tracks[0].clips[0].id, 0.5f, std::nullopt}));
    EXPECT_EQ(state.project(), fresh);
    turn();
    EXPECT_FALSE(view().dragProject()) << "the replacement ended the drag";
    EXPECT_EQ(view().shownProject(), fresh);
}

TEST_F(TimelineHostTest, TheCaptionCommandsReachTheirOperations)
{
    // Two half-second words per bar, so words(2) covers 2 to 3 s. With more than one word in each
    // bar, the split further down has a place to cut.
    const auto words = [](double start) {
        return make::barOf({make::word(QStringLiteral("one"), start, start + 0.5),
                            make::word(QStringLiteral("two"), start + 0.5, start + 1)});
    };
    open(make::project({make::track(TrackKind::video, {make::clip(0, 10)}),
                        make::subtitles(QStringLiteral("Subtitles"), {words(0), words(2), words(5)})}));
    makeHost();
    const QUuid track = state.project().tracks.at(1).id;
    // Reads the bars afresh on each call, because every command below changes the list and an
    // earlier copy would give outdated ids and counts.
    const auto bars = [&] { return dataAt(1).bars; };
    const QUuid first = bars().at(0).id;

    view().onSelectCaption(first, track);
    EXPECT_EQ(state.selectedCaption(), first);
    view().onCaptionCommand(first, track, CaptionCommand::merge);
    EXPECT_EQ(bars().size(), 2);
    view().onCaptionCommand(bars().at(0).id, track, CaptionCommand::split);
    EXPECT_EQ(bars().size(), 3);
    const QUuid last = bars().at(2).id;
    view().onSelectCaption(last, track);
    view().onCaptionCommand(QUuid::createUuid(), track, CaptionCommand::duplicate);
    EXPECT_EQ(bars().size(), 4) << "the selected bar is duplicated, whatever the menu names";
    view().onCaptionCommand(last, track, CaptionCommand::delete_);
    EXPECT_EQ(bars().size(), 3);
    // The steps are listed newest first, so this reads in the opposite order to the calls above.
    // Selecting a caption adds no step.
    EXPECT_EQ(steps(),
              (QStringList {QStringLiteral("Delete Subtitle"), QStringLiteral("Duplicate Bar"),
                            QStringLiteral("Split Subtitle"), QStringLiteral("Merge Subtitles")}));
}

TEST_F(TimelineHostTest, RecordingPeaksAreHandedOverByCountAndTheLaneHidesWithItsTrack)
{
    open(make::project({make::track(TrackKind::video), make::track(TrackKind::audio)}));
    makeHost();
    const QUuid audio = state.project().tracks.at(1).id;
    recordingState(state).recordingTrackID.set(audio);
    recordingState(state).recordingStart.set(0.0);
    recordingState(state).recordingPeaks.set(QList<float>(50, 0.5f));
    turn();
    EXPECT_FALSE(view().recordingLane().block.hidden);
    EXPECT_EQ(view().recordingTake().peaks, QList<float>(50, 0.5f));

    // Other values but again 50 of them. The hand-over goes by the number of peaks, so a list of
    // unchanged length brings nothing new to the view.
    recordingState(state).recordingPeaks.set(QList<float>(50, 0.9f));
    turn();
    EXPECT_EQ(view().recordingTake().peaks, QList<float>(50, 0.5f)) << "same count: not handed over";
    // 51 peaks, of which the view already has 50: only the one at index 50 is taken over. The
    // first 50 keep their 0.5 although this list says 0.9.
    QList<float> longer(50, 0.9f);
    longer.append(0.1f);
    recordingState(state).recordingPeaks.set(longer);
    turn();
    QList<float> shown(50, 0.5f);
    shown.append(0.1f);
    EXPECT_EQ(view().recordingTake().peaks, shown) << "only the added peak";

    // The recording state still names the removed track, so the lane has to hide because its row
    // is gone, not because the recording ended.
    Project removed = state.project();
    removed.tracks.removeAt(1);
    state.commitEdit(removed, QStringLiteral("Delete Audio"), std::nullopt, false);
    turn();
    EXPECT_TRUE(view().recordingLane().block.hidden);
}

TEST_F(TimelineHostTest, PostersArriveInTheirTilesAndWavesOnceTheirPeaksAreReady)
{
    const QUuid movie = importMedia(QStringLiteral("two-colours.mp4"));
    const QUuid tone = importMedia(QStringLiteral("tone-then-silence.wav"));
    open(make::project({make::track(TrackKind::video, {make::clip(movie, 0, 2)}),
                        make::track(TrackKind::audio, {make::clip(tone, 0, 2)})}));
    makeHost();
    state.zoom.set(400); // tiles of 0.28 s: red until 1 s, then blue
    host->show();
    const int y = 32 + 32; // the video row's middle
    // The content starts 16 points in, so at 400 points a second 0.3 s is at x 136 and 1.6 s at x
    // 656. With tiles of 0.28 s these fall in the tiles from 0.28 to 0.56 s and from 1.4 to 1.68
    // s, clear of the colour change at 1 s.
    const auto pixel
        = [&](double time) { return view().grab().toImage().pixelColor(int(16 + time * 400), y); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixel(0.3).red() > 200 && pixel(1.6).blue() > 200; }, 60000));
    EXPECT_LT(pixel(0.3).blue(), 60);
    EXPECT_LT(pixel(1.6).red(), 60);

    const QUuid soundClip = state.project().tracks.at(1).clips.at(0).id;
    // Looked up by value on each poll: a clip without a layer gives an empty list, so the wait
    // simply goes on until the peaks have been read and drawn.
    const auto bars = [&] { return view().scene().clipLayers().value(soundClip).waveBars; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bars().isEmpty(); }, 60000));
    EXPECT_GT(bars().first().height(), 10) << "the tone";
    EXPECT_EQ(bars().last().height(), 1.5) << "the silence";
}

TEST_F(TimelineHostTest, TheViewGoesWhileTheCachesStillDecode)
{
    const QUuid movie = importMedia(QStringLiteral("long.mp4"));
    open(make::project({make::track(TrackKind::video, {make::clip(movie, 0, 30)}),
                        make::track(TrackKind::audio, {make::clip(movie, 0, 30)})}));
    makeHost();
    host->show();
    // The shown host lays the clips out, asking for their posters, once its window is exposed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().scene().clipsLaidOut() > 0; }, 60000));
    EXPECT_TRUE(thumbnails(state).listeners.contains(view().tickID()));
    // Destroyed right after the clips were laid out, with 30 s of media to decode. The view must
    // take its listener out of the cache as it goes, or a later poster would call into a deleted
    // object.
    host.reset();
    EXPECT_EQ(thumbnails(state).listeners.size(), 1) << "only the state's own listener stays";
    // Keeps the event loop running until the state has counted a poster, which shows that the
    // cache goes on serving its remaining listener.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.thumbnailRevision() > 0; }, 60000));
}

TEST(TimelineFocus, WhoGivesWayToTheTimeline)
{
    QWidget window;
    QLineEdit line;
    QPlainTextEdit text;
    QSpinBox spin;
    QPushButton button;
    QDialogButtonBox buttons;
    QListView list;
    const struct
    {
        const QWidget *focus;
        // True when the timeline may take the focus from this widget.
        bool idle;
        const char *what;
    } rows[] = {
        {nullptr, true, "nothing"},         {&window, true, "the window"},    {&button, true, "a button"},
        {&buttons, true, "a Button class"}, {&line, false, "a line edit"},    {&text, false, "a text edit"},
        {&spin, false, "a spin box"},       {&list, false, "any other view"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TimelineHost::responderIsIdle(row.focus, &window), row.idle) << row.what;
}

TEST_F(TimelineHostTest, TheViewTakesTheFocusWhenShownAndOnActivationUnlessSomeoneTypes)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *line = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("Go"));
    layout->addWidget(line);
    layout->addWidget(button);
    // The layout hands its widgets to the window, which deletes them; the host thus goes at the
    // end of the test, before the fixture and its state.
    auto *timeline = new TimelineHost(state);
    layout->addWidget(timeline);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline->view().hasFocus(); }, 60000));

    line->setFocus();
    // The window is already active, so activation is imitated by sending the event by hand.
    // sendEvent() delivers at once and does not take ownership, which is why the same object can
    // be sent twice.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    // Gives a focus change put off to the next turn the chance to happen, so that the check does
    // not pass merely by looking too early.
    turn();
    EXPECT_TRUE(line->hasFocus());

    button->setFocus();
    QApplication::sendEvent(&window, &activate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeline->view().hasFocus(); }, 60000));
}

TEST_F(TimelineHostTest, ALevelDragChangesTheMixLiveAndBecomesOneAdjustVolumeStepButNotOnALockedTrack)
{
    const QUuid tone = importMedia(QStringLiteral("tone.m4a"));
    const Clip clip = make::clip(tone, 0, 2), held = make::clip(tone, 0, 2);
    open(make::project(
             {make::track(TrackKind::audio, {clip}), make::locked(make::track(TrackKind::audio, {held}))}),
         true);
    makeHost();
    turn();
    const int32_t trackID = preview(state).built()->audioTrackIDs.value(clip.id);
    const PointerEvents mouse {view()};
    mouse.press({100, 45}); // the line at 100 %: 32 + 3 + 30 / 3
    // The press was at 45, a third of the way down a 30-point band that begins at 35. A pointer at
    // 30 is above that band, and the level comes out as 1.5.
    mouse.dragTo({100, 30});
    EXPECT_FLOAT_EQ(mixedVolume(trackID), 1.5f) << "the mix follows before anything is committed";
    EXPECT_FALSE(undo().canUndo());
    mouse.release({100, 30});
    EXPECT_FLOAT_EQ(state.project().tracks.at(0).clips.at(0).volume, 1.5f);
    EXPECT_EQ(state.selection(), clip.id);
    mouse.drag({20, 87}, {{20, 70}}); // the locked row's line at 74 + 13
    EXPECT_FLOAT_EQ(state.project().tracks.at(1).clips.at(0).volume, 1);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Adjust Volume")});
}

TEST_F(TimelineHostTest, ATrimAndAMoveAreOneNamedStepEachAndTheTrimLeavesThePlayheadOnItsEdge)
{
    const Clip first = make::placeholder(0, 2), second = make::placeholder(0, 2);
    open(make::project({make::magnetic(make::track(TrackKind::video, {first, second}))}), true);
    makeHost();
    turn();
    const PointerEvents mouse {view()};
    // The first clip ends at 16 + 2 * 80 = 176, so the press at 172 takes hold of its end. From
    // there to 252 is 80 points, or 1 s, which turns the length of 2 into 3.
    mouse.drag({172, 60}, {{175, 60}, {252, 60}});
    EXPECT_DOUBLE_EQ(state.project().tracks.at(0).clips.at(0).length(), 3);
    EXPECT_DOUBLE_EQ(state.project().tracks.at(0).clips.at(1).timelineStart, 3) << "packed again";
    // The playhead goes to the last frame inside the clip, not to the cut: 3 - 1/30 is about 2.967
    // s at 30 frames a second. The player's time may follow later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(preview(state).player.currentTime() - (3 - 1.0 / 30)) < 1e-9; }, 60000));
    turn();
    // The trim moved the second clip to 3 to 5 s, which is x 256 to 416, so 350 lies on it.
    // Dropped at 40, it goes before the first. The turn above matters: the view must show the
    // trimmed layout before the press.
    mouse.drag({350, 60}, {{353, 60}, {40, 60}});
    EXPECT_EQ(state.project().tracks.at(0).clips.at(0).id, second.id);
    EXPECT_EQ(state.selection(), second.id);
    turn();
    // After the swap the second clip takes x 16 to 176 and the first begins at 176, so a click at
    // 200 is on the first.
    mouse.press({200, 60});
    mouse.release({200, 60});
    EXPECT_EQ(state.selection(), first.id) << "a click selects";
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Move Clip"), QStringLiteral("Trim Clip")}));
}

TEST_F(TimelineHostTest, AMoveOrTrimTheCommandsRefuseShowsTheirSentenceAndChangesNothing)
{
    // Packed to the last second of the longest timeline: nothing on it may grow.
    ClipList day;
    for (int hour = 0; hour < 24; ++hour)
        day.append(make::placeholder(0, 3600));
    // 24 clips of 3600 s make 86400 s. Cutting the first to 3500 and adding one of 100 keeps that
    // total, yet leaves a trim something to ask for: back at 3600 the track would end at 86500.
    day.first().sourceEnd = 3500;
    day.append(make::placeholder(0, 100));
    const Clip held = make::clip(0, 2);
    open(make::project({make::magnetic(make::track(TrackKind::video, day)),
                        make::locked(make::track(TrackKind::video, QStringLiteral("Held"), {held}))}));
    makeHost();
    turn();
    const Project before = state.project();
    const Result<void> trimmed = view().onTrimClip({day.first().id, {}, {}, {}, 3600}, 0);
    EXPECT_EQ(refusalOf(trimmed), QStringLiteral("The track's end must be 86400 or earlier."));
    EXPECT_EQ(state.errorMessage(), QStringLiteral("The track's end must be 86400 or earlier."));
    // The target is the locked track, so this refusal comes from the lock and not from the length;
    // its sentence replaces the earlier one in the state.
    const Result<void> moved = view().onMoveClip({day.last().id, before.tracks.at(1).id, 5, std::nullopt});
    const QString locked
        = QStringLiteral("Held is locked. Unlock it from its header, panel or context menu to edit it.");
    EXPECT_EQ(refusalOf(moved), locked);
    EXPECT_EQ(state.errorMessage(), locked);
    EXPECT_EQ(state.project(), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TimelineHostTest, AnEditMadeElsewhereDuringADragIsNotUndoneByTheRelease)
{
    const Clip clip = make::clip(0, 2);
    open(make::project({make::track(TrackKind::video, {clip}), make::track(TrackKind::audio)}));
    makeHost();
    turn();
    const PointerEvents mouse {view()};
    mouse.press({60, 60});
    mouse.dragTo({63, 60});
    // 237 points beyond the previous position, so the view now holds a drag project with the clip
    // well away from 0, none of it committed.
    mouse.dragTo({300, 60});
    const Project elsewhere = renamed(state.project(), 1, QStringLiteral("Music"));
    commit(elsewhere, QStringLiteral("Rename Track"));
    // Pushes the renamed project into the view while the button is still down, which ends the
    // drag. Otherwise the release would commit a project based on the one from before the rename.
    turn();
    mouse.release({300, 60});
    turn();
    EXPECT_EQ(state.project(), elsewhere);
    EXPECT_EQ(view().shownProject(), elsewhere);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Rename Track")});
}

} // namespace

// Records what the view had laid out when it first painted.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(TimelineView &view)
        : m_view(view)
    {
        // Has to be installed before the window is shown, or the first paint would be missed. Qt
        // drops the filter by itself when this object is destroyed.
        view.installEventFilter(this);
    }

    // Empty until the view has painted, which keeps "no paint yet" apart from "painted with 0
    // clips laid out".
    std::optional<qint64> clipsLaidOut;

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before the view does, so the count is the one from before this
        // paint. Later paints leave it alone.
        if (event->type() == QEvent::Paint && !clipsLaidOut)
            clipsLaidOut = m_view.scene().clipsLaidOut();
        // Lets the event through; returning true would keep the view from painting.
        return false;
    }

private:
    TimelineView &m_view;
};

TEST_F(TimelineHostTest, AWindowShowingAProjectPaintsBeforeTheTimelineLaysOutItsClips)
{
    QList<Clip> clips;
    // 500 clips at 2.5 s intervals reach about 1250 s, or 100,000 points at the zoom of 80: far
    // more than one window shows.
    for (int i = 0; i < 500; ++i)
        clips.append(make::clip(i * 2.5, 2));
    open(make::project({make::track(TrackKind::video, clips)}));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *timeline = new TimelineHost(state);
    layout->addWidget(timeline);
    window.resize(1000, 300);
    const FirstPaintWatch watch(timeline->view());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return timeline->view().scene().clipsLaidOut() >= clips.size(); }, 60000));
    // Stops the test if no paint was seen, since the next line dereferences the optional.
    ASSERT_TRUE(watch.clipsLaidOut);
    EXPECT_EQ(*watch.clipsLaidOut, 0) << "the window's first paint waits for no clip";
    EXPECT_EQ(timeline->view().scene().clipLayers().size(), clips.size());
}

TEST_F(TimelineHostTest, AHiddenHostLaysOutTheProjectOnTheNextTurn)
{
    open(make::project({make::track(TrackKind::video, {make::clip(0, 2), make::clip(3, 2)})}));
    makeHost();
    // Building the host lays out nothing yet. Without a window there is no first paint to wait
    // for, so the next turn does the work; the tests that send gestures to a hidden view depend on
    // this.
    EXPECT_EQ(view().scene().clipsLaidOut(), 0);
    turn();
    EXPECT_EQ(view().scene().clipLayers().size(), 2);
}
