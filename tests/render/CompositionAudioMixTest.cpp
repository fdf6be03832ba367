/*
 * Checks the volume curve that CompositionBuilder gives a project's sound: where voices sound, how
 * music falls beneath them, and what mute, solo and volumes do to it. duckTriggerRanges and
 * envelope are tested directly where a single stage matters. The other tests run the whole path
 * through audioMix, mostly by changesOf, which puts each clip on its own lane and reads back the
 * steps and ramps written there.
 */
#include "fixtures/Builders.h"
#include "model/json/IDKey.h"
#include "render/composition/CompositionBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using av::MediaTime;
using av::VolumeChange;
using make::clip;
using make::track;
using DuckRange = CompositionBuilder::DuckRange;
using EnvelopePoint = CompositionBuilder::EnvelopePoint;

namespace {

// One random id serves all clips, as the mix is worked out from times and volumes and takes no
// store of loaded media.
const QUuid media = QUuid::createUuid();

// The track made one that ducks under the voices: music.
Track ducking(Track track)
{
    track.ducks = true;
    return track;
}

// Every clip of the project on a lane of its own, as a build with sound for each would place it.
IDHash<int32_t> lanePerClip(const Project &project)
{
    IDHash<int32_t> lanes;
    for (const Track &track : project.tracks) {
        // The size is read before the insertion, so lanes run 1, 2, 3 in project order. Lane 0
        // stays unused: it is what value() returns for an unknown clip.
        for (const Clip &clip : track.clips)
            lanes.insert(clip.id, int32_t(lanes.size() + 1));
    }
    return lanes;
}

Clip silent(Clip clip)
{
    clip.volume = 0;
    return clip;
}

// Times computed as a range's edge minus a ramp may differ from a decimal literal in the last bit.
void expectPoints(const QList<EnvelopePoint> &actual, const QList<EnvelopePoint> &expected)
{
    // A fatal failure returns from this helper, which keeps the loop from indexing past the end of
    // a shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(actual[i].volume, expected[i].volume) << i;
    }
}

VolumeChange step(double at, float volume)
{
    // A step has the same volume at both ends and a default MediaTime for its duration.
    return {{MediaTime::fromSeconds(at), MediaTime()}, volume, volume};
}

VolumeChange ramp(double from, double to, float fromVolume, float toVolume)
{
    const MediaTime start = MediaTime::fromSeconds(from);
    return {{start, MediaTime::fromSeconds(to) - start}, fromVolume, toVolume};
}

QList<VolumeChange> changesOf(const Project &project, const Clip &clip)
{
    // The clip must belong to the project: its lane is looked up by id and the parameters found
    // there are dereferenced at once.
    const IDHash<int32_t> lanes = lanePerClip(project);
    const auto mix = CompositionBuilder::audioMix(project, lanes);
    if (!mix)
        return {};
    return mix->parameters(lanes.value(clip.id))->changes();
}

} // namespace

TEST(CompositionAudioMix, musicDucksUnderAVoiceWithQuarterSecondRamps)
{
    Project project;
    project.tracks = {track(TrackKind::audio, {clip(media, 10, 10)}),
                      ducking(track(TrackKind::audio, {clip(media, 0, 30)}))};
    const Clip &music = project.tracks[1].clips[0];
    EXPECT_EQ(CompositionBuilder::duckTriggerRanges(project), (QList<DuckRange> {{10, 20}}));
    // The fall starts at 10 - 0.25 = 9.75, so the music is already at a quarter when the voice
    // begins. The rise starts as the voice ends and is complete at 20.25.
    EXPECT_EQ(CompositionBuilder::envelope(music, 1, {{10, 20}}),
              (QList<EnvelopePoint> {{0, 1}, {9.75, 1}, {10, 0.25f}, {20, 0.25f}, {20.25, 1}, {30, 1}}));
    // Six points make five changes: a pair of equal volumes gives a step, a differing pair a ramp,
    // and the last point only closes the step begun at 20.25.
    EXPECT_EQ(changesOf(project, music),
              (QList<VolumeChange> {step(0, 1), ramp(9.75, 10, 1, 0.25f), step(10, 0.25f),
                                    ramp(20, 20.25, 0.25f, 1), step(20.25, 1)}));
    // The voice itself is not ducked: one step at its base.
    EXPECT_EQ(changesOf(project, project.tracks[0].clips[0]), (QList<VolumeChange> {step(10, 1)}));
}

TEST(CompositionAudioMix, voiceSpansMergeAcrossShortGaps)
{
    struct Row
    {
        const char *name;
        ClipList voices;
        QList<DuckRange> ranges;
    };
    // Gaps up to and including 0.5 s are bridged, which is as long as one rise and one fall take
    // together. A gap of 0.6 s leaves two ranges, whichever way the clips are listed.
    const Row rows[] = {
        {"0.4 s apart", {clip(media, 10, 10), clip(media, 20.4, 4.6)}, {{10, 25}}},
        {"0.5 s apart", {clip(media, 10, 10), clip(media, 20.5, 4.5)}, {{10, 25}}},
        {"0.6 s apart", {clip(media, 10, 10), clip(media, 20.6, 4.4)}, {{10, 20}, {20.6, 25}}},
        {"listed out of order", {clip(media, 20.6, 4.4), clip(media, 10, 10)}, {{10, 20}, {20.6, 25}}},
        {"one inside another", {clip(media, 10, 10), clip(media, 12, 2)}, {{10, 20}}},
        {"a silent clip", {clip(media, 10, 10), silent(clip(media, 30, 5))}, {{10, 20}}},
        {"a backwards clip forms no span", {clip(media, 10, 10), clip(media, 30, -5)}, {{10, 20}}},
    };
    for (const Row &row : rows) {
        Project project;
        project.tracks = {track(TrackKind::audio, row.voices)};
        EXPECT_EQ(CompositionBuilder::duckTriggerRanges(project), row.ranges) << row.name;
    }
}

TEST(CompositionAudioMix, musicRisesAndFallsAgainBetweenTwoRanges)
{
    const Clip music = clip(media, 0, 30);
    // The 0.6 s gap has room for both ramps: the rise ends at 20.25 and the next fall starts at
    // 20.6 - 0.25 = 20.35, leaving 0.1 s at full volume.
    expectPoints(CompositionBuilder::envelope(music, 1, {{10, 20}, {20.6, 25}}),
                 (QList<EnvelopePoint> {{0, 1},
                                        {9.75, 1},
                                        {10, 0.25f},
                                        {20, 0.25f},
                                        {20.25, 1},
                                        {20.35, 1},
                                        {20.6, 0.25f},
                                        {25, 0.25f},
                                        {25.25, 1},
                                        {30, 1}}));
}

TEST(CompositionAudioMix, aClipStartingInsideARampOrRangeStartsLowered)
{
    struct Row
    {
        const char *name;
        double start;
        float volume; // at the clip's start, for a base of 0.8
    };
    // At 9.9 the fall is 0.15 s old, 0.6 of its length, so the volume is 0.8 * (1 - 0.75 * 0.6) =
    // 0.44. At 20.1 the rise is 0.4 done, which gives 0.44 again. The products are spelled out in
    // float because the comparison is exact.
    const Row rows[] = {
        {"inside the range", 12, 0.8f * 0.25f},
        {"on the range's start", 10, 0.8f * 0.25f},
        {"inside the fall before it", 9.9, 0.8f * (1 - 0.75f * float((9.9 - 9.75) * 4))},
        {"inside the rise after it", 20.1, 0.8f * (0.25f + 0.75f * float((20.1 - 20) * 4))},
        {"after the rise", 20.25, 0.8f},
    };
    for (const Row &row : rows) {
        const QList<EnvelopePoint> points
            = CompositionBuilder::envelope(clip(media, row.start, 30), 0.8f, {{10, 20}});
        EXPECT_EQ(points.first().time, row.start) << row.name;
        EXPECT_EQ(points.first().volume, row.volume) << row.name;
    }
}

TEST(CompositionAudioMix, muteSoloAndVolumesSetTheBase)
{
    struct Row
    {
        const char *name;
        bool muted;
        bool otherSolo;
        bool ownSolo;
        float trackVolume;
        float clipVolume;
        float base;
    };
    // The base is track volume times clip volume, or 0 when the track is muted or when another
    // track is soloed and this one is not. Mute wins over solo.
    const Row rows[] = {
        {"plain", false, false, false, 1, 1, 1},
        {"track times clip", false, false, false, 0.5f, 0.8f, 0.5f * 0.8f},
        {"muted", true, false, false, 1, 1, 0},
        {"another track soloed", false, true, false, 1, 1, 0},
        {"soloed itself", false, true, true, 0.7f, 1, 0.7f},
        {"soloed but muted", true, false, true, 1, 1, 0},
    };
    for (const Row &row : rows) {
        Track own = track(TrackKind::video, {clip(media, 2, 5)});
        own.isMuted = row.muted;
        own.isSolo = row.ownSolo;
        own.volume = row.trackVolume;
        own.clips[0].volume = row.clipVolume;
        Track other = track(TrackKind::audio);
        other.isSolo = row.otherSolo;
        Project project;
        project.tracks = {own, other};
        // A base of 0 is still written, as a step at the clip's start, rather than left out.
        EXPECT_EQ(changesOf(project, own.clips[0]), (QList<VolumeChange> {step(2, row.base)})) << row.name;
    }
}

TEST(CompositionAudioMix, whatTriggersDuckingAndWhatIsDucked)
{
    struct Row
    {
        const char *name;
        std::function<void(Project &)> change;
        bool ducked;
    };
    const Row rows[] = {
        {"a voice", [](Project &) {}, true},
        {"a muted voice", [](Project &p) { p.tracks[0].isMuted = true; }, false},
        {"a silent voice track", [](Project &p) { p.tracks[0].volume = 0; }, false},
        {"a silent voice clip", [](Project &p) { p.tracks[0].clips[0].volume = 0; }, false},
        {"a voice outside the solo", [](Project &p) { p.tracks[1].isSolo = true; }, false},
        {"a soloed voice",
         [](Project &p) {
             // Both need the solo: with only the voice soloed, the music would be silenced and
             // have nothing to duck.
             p.tracks[0].isSolo = true;
             p.tracks[1].isSolo = true;
         },
         true},
        {"sound on a video track", [](Project &p) { p.tracks[0].kind = TrackKind::video; }, false},
        {"a voice that ducks itself", [](Project &p) { p.tracks[0].ducks = true; }, false},
        {"music on a video track", [](Project &p) { p.tracks[1].kind = TrackKind::video; }, false},
        {"a silent ducking track", [](Project &p) { p.tracks[1].volume = 0; }, false},
        {"a muted ducking track", [](Project &p) { p.tracks[1].isMuted = true; }, false},
    };
    for (const Row &row : rows) {
        Project project;
        project.tracks = {track(TrackKind::audio, {clip(media, 10, 10)}),
                          ducking(track(TrackKind::audio, {clip(media, 0, 30)}))};
        row.change(project);
        const QList<VolumeChange> changes = changesOf(project, project.tracks[1].clips[0]);
        // An unducked clip has a single step at its base; ramps add further changes, so the count
        // tells the two apart.
        EXPECT_EQ(changes.size() > 1, row.ducked) << row.name;
    }
}

TEST(CompositionAudioMix, aMutedDuckingTrackHoldsZeroFromItsStart)
{
    Project project;
    project.tracks = {track(TrackKind::audio, {clip(media, 10, 10)}),
                      ducking(track(TrackKind::audio, {clip(media, 3, 30)}))};
    project.tracks[1].isMuted = true;
    // The voice at 10 falls within this clip, which runs from 3 to 33, yet no ramps appear, since
    // a quarter of 0 is still 0.
    EXPECT_EQ(changesOf(project, project.tracks[1].clips[0]), (QList<VolumeChange> {step(3, 0)}));
}

TEST(CompositionAudioMix, clipsSharingALaneShareItsParametersInOrderOfStart)
{
    Project project;
    project.tracks = {track(TrackKind::audio, {clip(media, 10, 2), clip(media, 0, 5)})};
    const IDHash<int32_t> lanes {{project.tracks[0].clips[0].id, 9}, {project.tracks[0].clips[1].id, 9}};
    const auto mix = CompositionBuilder::audioMix(project, lanes);
    ASSERT_TRUE(mix.has_value());
    ASSERT_EQ(mix->inputParameters.size(), 1);
    EXPECT_EQ(mix->inputParameters[0].trackID(), 9);
    // The clip listed second starts first, so its step leads. Nothing is written for the gap from
    // 5 to 10.
    EXPECT_EQ(mix->inputParameters[0].changes(), (QList<VolumeChange> {step(0, 1), step(10, 1)}));
}

TEST(CompositionAudioMix, segmentsOfAMillisecondOrLessAreNotWritten)
{
    Project project;
    project.tracks = {track(TrackKind::audio, {clip(media, 0, 0.001), clip(media, 1, 0.0011)})};
    // Exactly 0.001 s yields no change, while 0.0011 s is enough for a step. The second result
    // also shows that a mix exists, so the first list is not empty for want of one.
    EXPECT_TRUE(changesOf(project, project.tracks[0].clips[0]).isEmpty());
    EXPECT_EQ(changesOf(project, project.tracks[0].clips[1]), (QList<VolumeChange> {step(1, 1)}));
}

TEST(CompositionAudioMix, noMixWithoutAnyPlacedSound)
{
    Project project;
    project.tracks = {track(TrackKind::audio, {clip(media, 0, 5)})};
    EXPECT_FALSE(CompositionBuilder::audioMix(project, {}).has_value());
    // A lane for an id that no clip has counts the same as no lanes at all.
    EXPECT_FALSE(CompositionBuilder::audioMix(project, {{QUuid::createUuid(), 1}}).has_value());
}
