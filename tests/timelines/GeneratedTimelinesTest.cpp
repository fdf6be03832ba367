// Generated projects played, framed and exported: a few dozen seeds on every run (thousands on
// demand with scripts/fuzz timelines), the seeds that once found a fault, and the shapes that
// crashed playback before the harness existed.
#include "ProjectGenerator.h"
#include "TimelineHarness.h"
#include "TimelineMedia.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "fixtures/Builders.h"
#include "media/AssetServices.h"
#include "render/AssetStore.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr uint64_t kSeeds = 24;
// Seeds that found a fault, kept after its fix: a text ending with the piece missing from the
// preview's last frame (40); texts and caption bars starting on a frame the export, the still and
// the preview put on either side of it (15, 48); playback from a cut two frames back asking again
// for the frame it stood on (50); a text and a caption bar breaking into other lines in the 540p
// export than in the preview (528, 783); a thin text shrunk into dots in the preview (2491); a
// handwritten text whose lines began with other letters, further left, in the 540p export (9281).
const uint64_t kFoundSeeds[] = {15, 40, 48, 50, 528, 783, 2491, 9281};

struct GeneratedTimelines : testing::TestWithParam<uint64_t>
{
    static inline std::unique_ptr<Session> session;
    static inline AppState *state = nullptr;
    static inline std::optional<TimelineMedia> media;
    static inline std::unique_ptr<TimelineHarness> harness;

    static void SetUpTestSuite()
    {
        session = std::make_unique<Session>();
        state = &session->state();
        Result<TimelineMedia> imported = TimelineMedia::import(*state);
        ASSERT_TRUE(imported.ok()) << imported.error().message.toStdString();
        media = *imported;
        // Gaps and slots play the black filler, which loads as the state starts.
        ASSERT_TRUE(QTest::qWaitFor([] { return assets(*state).filler().has_value(); }, 60000));
        harness = std::make_unique<TimelineHarness>(*state);
    }

    static void TearDownTestSuite()
    {
        harness.reset();
        media.reset();
        state = nullptr;
        session.reset();
    }

    static void expectClean(const GeneratedProject &generated)
    {
        const QStringList faults = harness->run(generated, TimelineHarness::quick());
        EXPECT_TRUE(faults.isEmpty()) << generated.description().toStdString() << "\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_P(GeneratedTimelines, playsFramesAndExportsAlike)
{
    ASSERT_TRUE(harness);
    expectClean(generateProject(GetParam(), *media));
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedTimelines, testing::Range<uint64_t>(1, kSeeds + 1));
INSTANTIATE_TEST_SUITE_P(Found, GeneratedTimelines, testing::ValuesIn(kFoundSeeds));

// Cut-aways over a talking head: a track above the main one holding two clips with a gap between
// them. Playing across the gap once crashed the player as it prepared the cuts ahead.
TEST_F(GeneratedTimelines, cutAwaysWithAGapBetweenThemPlay)
{
    ASSERT_TRUE(harness);
    const MediaAsset &head = media->movies.at(3);
    const MediaAsset &broll = media->movies.at(1);
    GeneratedProject cutAways;
    cutAways.project = make::project({make::track(TrackKind::video, QStringLiteral("Video 2"),
                                                  {make::clip(broll.id, 1, 1), make::clip(broll.id, 4, 1)}),
                                      make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                                 {make::clip(head.id, 0, 8)}))},
                                     {head, broll});
    expectClean(cutAways);
}

// Handwritten lines over another text, the whole piece exported: a face that picks each letter by
// the letters before it, its words wrapped and broken by hand into lines, shows the same letters in
// the same places in the 540p export as in the preview. At the largest size its letters differ by
// more than the harness lets pass.
TEST_F(GeneratedTimelines, handwrittenLinesOverAnotherTextExportAsPreviewed)
{
    ASSERT_TRUE(harness);
    const MediaAsset &pattern = media->movies.at(2);
    const auto preset = [](const QString &name) {
        const QList<CaptionStyle> &presets = CaptionStyle::textPresets();
        return *std::find_if(presets.begin(), presets.end(),
                             [&](const CaptionStyle &style) { return style.name == name; });
    };
    const TextOverlay handwritten {
        QStringLiteral("A much longer line that has to wrap over the width\nof the canvas"),
        preset(QStringLiteral("Journal")).scaled(2.5), 0.53, 0.37};
    const TextOverlay below {QStringLiteral("Day one"), preset(QStringLiteral("Literature")), 0.3, 0.55};
    GeneratedProject texts;
    texts.project = make::project(
        {make::track(TrackKind::text, QStringLiteral("Text 1"), {make::text(0, 1.4, handwritten)}),
         make::track(TrackKind::text, QStringLiteral("Text 2"), {make::text(0.2, 1, below)}),
         make::magnetic(
             make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(pattern.id, 0, 1.4)}))},
        {pattern});
    texts.project.aspect = AspectPreset::square;
    expectClean(texts);
}

// The same seed makes the same project, identifiers included, so that a seed replays its fault.
TEST_F(GeneratedTimelines, aSeedMakesTheSameProjectEveryTime)
{
    ASSERT_TRUE(media);
    for (uint64_t seed : {1u, 7u, 1234u})
        EXPECT_TRUE(generateProject(seed, *media).project == generateProject(seed, *media).project) << seed;
    EXPECT_FALSE(generateProject(1, *media).project == generateProject(2, *media).project);
}

} // namespace
