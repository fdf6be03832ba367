/*
 * Drives a visible transport bar with clicks and with writes to the editor state, then reads its
 * labels, buttons and slider back. A click changes the player, the zoom or the fit counter, and a
 * change in the state has to reach the widgets at once, as no test here waits for events. Widgets
 * are found by object name, so renaming one breaks these tests. The length comes from the open
 * project's clips or from a composition loaded into the player.
 */
#include "viewer/widgets/TransportBar.h"
#include "TransportSession.h"
#include "editor/state/ImportState.h"

#include "fixtures/EditorFixture.h"
#include "media/Preview.h"
#include "recording/RecordingState.h"
#include "viewer/PlayerController.h"
#include "viewer/widgets/TransportButton.h"

#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

struct TransportBarTest : EditorTestOf<TransportSession>
{
    TransportBar bar {state};

    // isVisible() is false for the children of a hidden window, so shows() needs the bar on
    // screen.
    TransportBarTest() { bar.show(); }

    // The lookup asks for a QWidget and casts afterwards, so a widget of the wrong type fails like
    // a missing one. The failure does not stop the test and null is returned, so helpers that use
    // the result directly need a name that exists.
    template<class T = QWidget> T *child(const char *name) const
    {
        T *found = dynamic_cast<T *>(bar.findChild<QWidget *>(QString::fromLatin1(name)));
        EXPECT_TRUE(found) << name;
        return found;
    }

    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    bool shows(const char *name) const { return child(name)->isVisible(); }
    void click(const char *name) const { child<TransportButton>(name)->click(); }

    // A loaded composition of this length, so the player bounds its seeks.
    void load(double duration)
    {
        BuiltComposition built;
        built.duration = duration;
        preview(state).player.load(built);
    }
};

TEST_F(TransportBarTest, anEmptyProjectShowsZeroAndCannotSplitOrDelete)
{
    open(make::project({make::track(TrackKind::video), make::track(TrackKind::audio)}));
    EXPECT_EQ(text("Timecode"), QStringLiteral("0:00.00 / 0:00.00"));
    EXPECT_FALSE(child("Split")->isEnabled());
    EXPECT_FALSE(child("Delete")->isEnabled());
    click("GoToEnd");
    EXPECT_EQ(preview(state).currentTime(), 0.0);
}

TEST_F(TransportBarTest, clipsOnlyOnAudioTracksEnableSplitAndSetTheLength)
{
    // The clip starts at 1 and lasts 62.5, so the project ends at 63.5, shown as 1:03.50. Split is
    // enabled before anything is selected.
    const Clip music = make::clip(1, 62.5);
    open(make::project({make::track(TrackKind::video), make::track(TrackKind::audio, {music})}));
    EXPECT_TRUE(child("Split")->isEnabled());
    EXPECT_EQ(text("Timecode"), QStringLiteral("0:00.00 / 1:03.50"));
    state.select(music.id);
    EXPECT_TRUE(child("Delete")->isEnabled());
    preview(state).seek(12.25);
    EXPECT_EQ(text("Timecode"), QStringLiteral("0:12.25 / 1:03.50"));
    click("GoToEnd");
    EXPECT_EQ(preview(state).currentTime(), 63.5);
}

TEST_F(TransportBarTest, frameStepsAreAThirtiethBoundedByThePlayer)
{
    // The loaded length bounds the steps: back from 0 stays at 0 and forward from 1.0 stays at
    // 1.0. The sum of two steps is compared with a tolerance, since a thirtieth has no exact
    // binary form.
    load(1.0);
    click("PreviousFrame");
    EXPECT_EQ(preview(state).currentTime(), 0.0);
    click("NextFrame");
    click("NextFrame");
    EXPECT_NEAR(preview(state).currentTime(), 2.0 / 30, 1e-9);
    preview(state).seek(1.0);
    click("NextFrame");
    EXPECT_EQ(preview(state).currentTime(), 1.0);
}

TEST_F(TransportBarTest, playAndPauseFollowTheRateAndTheFreeRun)
{
    auto *play = child<TransportButton>("PlayPause");
    EXPECT_EQ(play->symbol(), QStringLiteral("play.fill"));
    click("PlayPause");
    ASSERT_TRUE(preview(state).player.freeRunStart()) << "nothing loaded: the clock runs freely";
    EXPECT_EQ(play->symbol(), QStringLiteral("pause.fill"));
    click("PlayPause");
    EXPECT_FALSE(preview(state).player.isPlaying());
    EXPECT_EQ(play->symbol(), QStringLiteral("play.fill"));
}

TEST_F(TransportBarTest, showsTheCountInThenTheTakeWithItsStop)
{
    EXPECT_FALSE(shows("Countdown"));
    EXPECT_FALSE(shows("RecordingRow"));
    recordingState(state).countdown.set(2);
    EXPECT_TRUE(shows("Countdown"));
    EXPECT_EQ(text("Countdown"), QStringLiteral("Recording in 2…"));
    EXPECT_FALSE(shows("RecordingRow"));
    recordingState(state).countdown.set(std::nullopt);
    recordingState(state).recordingDeviceName.set(QStringLiteral("USB Microphone"));
    // A start of 0.0 already counts as recording, so the row must not depend on a nonzero value.
    recordingState(state).recordingStart.set(0.0);
    EXPECT_FALSE(shows("Countdown"));
    EXPECT_TRUE(shows("RecordingRow"));
    EXPECT_EQ(text("RecordingText"), QStringLiteral("Recording with USB Microphone"));
    EXPECT_EQ(child("StopRecording")->toolTip(), QStringLiteral("Stop recording (Ctrl+R)"));
}

TEST_F(TransportBarTest, theImportIndicatorShowsWhileImportsRun)
{
    EXPECT_FALSE(shows("ImportText"));
    importState(state).importsInFlight.set(2);
    EXPECT_TRUE(shows("ImportText"));
    EXPECT_TRUE(shows("ImportSpinner"));
    EXPECT_EQ(text("ImportText"), QStringLiteral("Importing…"));
    importState(state).importsInFlight.set(0);
    EXPECT_FALSE(shows("ImportText"));
}

TEST_F(TransportBarTest, theZoomSliderEndsAreExactlyTheZoomLimits)
{
    auto *slider = child<QSlider>("ZoomSlider");
    EXPECT_EQ(slider->value(), TransportBar::stepOf(80));
    // Both ends are compared exactly, so turning a slider step into a scale must leave no rounding
    // error there.
    slider->setValue(slider->minimum());
    EXPECT_EQ(state.zoom(), 6.0);
    slider->setValue(slider->maximum());
    EXPECT_EQ(state.zoom(), 400.0);
    // This moves the slider, and that move must not write the scale of its whole step back into
    // the zoom.
    state.zoom.set(20);
    EXPECT_EQ(slider->value(), TransportBar::stepOf(20));
    EXPECT_EQ(state.zoom(), 20.0) << "showing the zoom does not round it";
    click("ZoomToFit");
    click("ZoomToFit");
    // The request is a counter, so a second click is a change of its own even when the first
    // changed nothing else.
    EXPECT_EQ(state.fitRequest(), 2);
}

TEST_F(TransportBarTest, tooltipsNameTheDesktopsKeys)
{
    const std::pair<const char *, const char *> rows[] = {
        {"GoToStart", "Go to Start (Home)"},
        {"PreviousFrame", "Previous Frame (←)"},
        {"PlayPause", "Play / Pause (Space)"},
        {"NextFrame", "Next Frame (→)"},
        {"GoToEnd", "Go to End (End)"},
        {"Split", "Split at Playhead (S or Ctrl+B) — selected clip, else the active track"},
        {"Delete", "Delete Selection (Backspace)"},
        {"ZoomToFit", "Zoom to Fit (Shift+Z)"},
    };
    // The arrows and the dash take several bytes each in UTF-8, which fromUtf8 decodes and
    // fromLatin1 would garble.
    for (const auto &[name, help] : rows)
        EXPECT_EQ(child(name)->toolTip(), QString::fromUtf8(help)) << name;
}

} // namespace
