// The plain steps of the unattended export, without a process: the frame rate read from the
// launch environment, the "Auto edit" and the timeline lines printed with VISTREL_DEBUG.
#include "app/AutomaticExport.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Checks, on plain values, the frame rate read for an unattended export, the automatic edit of a
// project and the debug lines that describe a timeline. The frame rate runs as a table of texts
// and expected rates. The edit tests build a small project, pass it through autoEdited() and
// mostly compare the result as printed by timelineDebugLines(), so a change to that print format
// breaks them too. The last tests pin the format itself.
struct FrameRateCase
{
    // Without a value the variable is left out of the environment, which is a different case from
    // a variable set to an empty text; both give 30.
    std::optional<QString> text;
    int expected;
};

// Readable test names in the runner's list instead of the case's raw bytes.
void PrintTo(const FrameRateCase &row, std::ostream *out)
{
    *out << (row.text ? '"' + row.text->toStdString() + '"' : std::string("missing"));
}

class ExportFrameRate : public ::testing::TestWithParam<FrameRateCase>
{
};

// The whole text must be an integer in plain ASCII digits with at most one sign: "+24" gives 24
// and "007" gives 7, while spaces, a fraction, an exponent, hexadecimal or other scripts' digits
// give 30.
TEST_P(ExportFrameRate, isTheWholeIntegerElseThirty)
{
    LaunchEnvironment environment;
    if (GetParam().text)
        environment.insert(QStringLiteral("VISTREL_AUTOEXPORT_FPS"), *GetParam().text);
    EXPECT_EQ(Launch::exportFrameRate(environment), GetParam().expected)
        << GetParam().text.value_or(QStringLiteral("(missing)")).toStdString();
}

// The two ends differ. 2147483647 is still taken as it is and 2147483648 falls back to 30, but the
// lowest 64-bit integer comes out as the lowest 32-bit one and not as 30.
constexpr int int32Max = std::numeric_limits<std::int32_t>::max();
constexpr int int32Min = std::numeric_limits<std::int32_t>::min();

// Zero and negative rates pass through: the composition builder raises them to 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExportFrameRate,
    ::testing::Values(FrameRateCase {std::nullopt, 30}, FrameRateCase {QStringLiteral("60"), 60},
                      FrameRateCase {QStringLiteral("+24"), 24}, FrameRateCase {QStringLiteral("007"), 7},
                      FrameRateCase {QStringLiteral("24.5"), 30}, FrameRateCase {QStringLiteral(" 60"), 30},
                      FrameRateCase {QStringLiteral("60 "), 30}, FrameRateCase {QStringLiteral(""), 30},
                      FrameRateCase {QStringLiteral("+"), 30}, FrameRateCase {QStringLiteral("-"), 30},
                      FrameRateCase {QStringLiteral("+-5"), 30}, FrameRateCase {QStringLiteral("--5"), 30},
                      FrameRateCase {QStringLiteral("0x10"), 30}, FrameRateCase {QStringLiteral("1e2"), 30},
                      FrameRateCase {QStringLiteral("\u0661\u0662"), 30},
                      FrameRateCase {QStringLiteral("0"), 0}, FrameRateCase {QStringLiteral("-5"), -5},
                      FrameRateCase {QStringLiteral("2147483647"), int32Max},
                      FrameRateCase {QStringLiteral("2147483648"), 30},
                      FrameRateCase {QStringLiteral("99999999999"), 30},
                      FrameRateCase {QStringLiteral("9223372036854775808"), 30},
                      FrameRateCase {QStringLiteral("-9223372036854775808"), int32Min}));

// "Video 1" and "Audio 1", with a movie of `duration` on "Video 1" when it is above 0.
Project projectWithMovie(double duration)
{
    Project project;
    project.tracks = Project::defaultTracks();
    if (duration > 0) {
        const MediaAsset asset = make::asset(MediaKind::video, duration, QStringLiteral("Movie"));
        project.assets.insert(asset.id, asset);
        // Relies on the default tracks having the video track first and the audio track second;
        // the sound test below uses index 1 in the same way.
        project.tracks[0].clips.append(make::clip(asset.id, 0, asset.duration));
    }
    return project;
}

// The "track" lines of a project, without the two lines of the composition.
QStringList trackLines(const Project &project)
{
    QStringList lines = Launch::timelineDebugLines(project, std::nullopt);
    // The lines end with one for the composition's track ids and one for its instruction count,
    // even without a composition, so dropping two leaves one line per track.
    return lines.mid(0, lines.size() - 2);
}

// The cut is at the smaller of 1.5 s and half the length. For 10 s, half is 5, so the cut is at
// 1.5; for 2 s, half is 1.0, so it is at 1.0. The two pieces meet there and nothing is lost.
TEST(AutoEdit, cutsAtOneAndAHalfOrAtHalfOfAShorterTimeline)
{
    EXPECT_EQ(
        trackLines(Launch::autoEdited(projectWithMovie(10))),
        QStringList({QStringLiteral("track Video 1 video [\"0.0-1.5 scale=1.0\", \"1.5-10.0 scale=1.0\"]"),
                     QStringLiteral("track Audio 1 audio []")}));
    EXPECT_EQ(trackLines(Launch::autoEdited(projectWithMovie(2))).first(),
              QStringLiteral("track Video 1 video [\"0.0-1.0 scale=1.0\", \"1.0-2.0 scale=1.0\"]"));
}

// Sound longer than the picture moves the cut: half of 2.5 s of sound is 1.25 s.
TEST(AutoEdit, theLongerOfPictureAndSoundSetsTheCut)
{
    // The picture alone would be cut at 1.0, half of its 2 s. Only the video track's line is
    // compared.
    Project project = projectWithMovie(2);
    const MediaAsset sound = make::asset(MediaKind::video, 2.5, QStringLiteral("Movie"));
    project.assets.insert(sound.id, sound);
    project.tracks[1].clips.append(make::clip(sound.id, 0, sound.duration));
    EXPECT_EQ(trackLines(Launch::autoEdited(project)).first(),
              QStringLiteral("track Video 1 video [\"0.0-1.25 scale=1.0\", \"1.25-2.0 scale=1.0\"]"));
}

TEST(AutoEdit, anEmptyProjectStaysAsItIs)
{
    const Project empty = projectWithMovie(0);
    // Compares the whole project, ids included: with no clip to cut, nothing may be rebuilt.
    EXPECT_EQ(Launch::autoEdited(empty), empty);
}

// The lowest video track is cut; the top one's first clip becomes a picture in picture.
TEST(AutoEdit, theTopOfTwoVideoTracksIsFramedAsAPictureInPicture)
{
    Project project = projectWithMovie(10);
    // Index 0 puts the new track on top, so "Video 1" moves down to index 1.
    const QUuid overlay = project.addTrack(TrackKind::video, QStringLiteral("Overlay"), 0);
    const MediaAsset broll = make::asset(MediaKind::video, 2, QStringLiteral("Movie"));
    project.assets.insert(broll.id, broll);
    // Two clips of 2 s, at 1.0 and 5.0, so the test can tell framing the first clip from framing
    // the whole track. They end at 7.0, before the movie does, and the cut stays at 1.5.
    project.track(overlay)->clips
        = {make::clip(broll.id, 1.0, broll.duration), make::clip(broll.id, 5.0, broll.duration)};

    const Project edited = Launch::autoEdited(project);
    const Track &top = edited.tracks.first();
    ASSERT_EQ(top.clips.size(), 2);
    EXPECT_EQ(top.clips[0].transform, Launch::pictureInPicture);
    EXPECT_EQ(top.clips[1].transform, ClipTransform());
    EXPECT_EQ(
        trackLines(edited),
        QStringList({QStringLiteral("track Overlay video [\"1.0-3.0 scale=0.5\", \"5.0-7.0 scale=1.0\"]"),
                     QStringLiteral("track Video 1 video [\"0.0-1.5 scale=1.0\", \"1.5-10.0 scale=1.0\"]"),
                     QStringLiteral("track Audio 1 audio []")}));
}

TEST(AutoEdit, anEmptyTopTrackFramesNothing)
{
    Project project = projectWithMovie(10);
    project.addTrack(TrackKind::video, QStringLiteral("Overlay"), 0);
    const Project edited = Launch::autoEdited(project);
    EXPECT_TRUE(edited.tracks.first().clips.isEmpty());
    // The movie below is still cut in two, but neither piece is framed: the picture in picture
    // does not pass down to the next track that has clips.
    EXPECT_EQ(edited.tracks[1].clips.size(), 2);
    for (const Clip &clip : edited.tracks[1].clips)
        EXPECT_EQ(clip.transform, ClipTransform());
}

TEST(TimelineDebugLines, anEmptyProjectWithoutCompositionIsFourLines)
{
    // With no composition the track ids print as an empty map and the instruction count as -1.
    EXPECT_EQ(Launch::timelineDebugLines(projectWithMovie(0), std::nullopt),
              QStringList({QStringLiteral("track Video 1 video []"), QStringLiteral("track Audio 1 audio []"),
                           QStringLiteral("videoTrackIDs [:]"), QStringLiteral("instructions -1")}));
}

// Numbers take their shortest exact text; whole ones keep ".0".
TEST(TimelineDebugLines, numbersAreShortestAndWholeOnesKeepAPoint)
{
    Project project = projectWithMovie(0);
    const MediaAsset asset = make::asset(MediaKind::video, 100, QStringLiteral("Movie"));
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so rounding in the output would show. The
    // source runs from 0.5 to 100, which is 99.5 s, so the clip ends at 99.8.
    Clip clip = make::clip(asset.id, 0.1 + 0.2, asset.duration);
    clip.sourceStart = 0.5;
    clip.sourceEnd = 100;
    clip.transform.scale = 0.05;
    project.tracks[0].clips.append(clip);
    EXPECT_EQ(trackLines(project).first(),
              QStringLiteral("track Video 1 video [\"0.30000000000000004-99.8 scale=0.05\"]"));
}

TEST(TimelineDebugLines, listsTheCompositionTracksWithUpperCaseIdsAndCountsInstructions)
{
    // Written in lower case with braces, so that the upper case and the missing braces in the
    // printed line are seen to come from the code under test.
    const QUuid track = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
    BuiltComposition built;
    built.videoTrackIDs.insert(track, 3);
    // The instructions are empty because only their number is printed.
    for (int i = 0; i < 4; ++i)
        built.videoComposition.instructions.append(av::CompositorInstruction({}, {}, {}));
    const QStringList lines = Launch::timelineDebugLines(projectWithMovie(0), built);
    // Skips the lines of the two empty default tracks.
    EXPECT_EQ(lines.mid(2),
              QStringList({QStringLiteral("videoTrackIDs [0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D: 3]"),
                           QStringLiteral("instructions 4")}));
}

} // namespace
