// Generated projects played, framed and exported: a few dozen seeds on every run (thousands on
// demand with scripts/fuzz timelines), the seeds that once found a fault, and the shapes that
// crashed playback before the harness existed.
#include "ExportedMovie.h"
#include "PreviewPictures.h"
#include "ProjectGenerator.h"
#include "TimelineHarness.h"
#include "TimelineMedia.h"
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "media/AssetServices.h"
#include "render/media/AssetStore.h"

#include <QTemporaryDir>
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
// handwritten text whose lines began with other letters, further left, in the 540p export (9281);
// Japanese words that no installed face drew, on a 4:5 canvas and after a wrapped text over an HLG
// clip at 0.42 opacity (3509, 3922); play pressed 3 ms before the end, where the player starts
// again from 0 (770293); a framed HLG clip shrunk in the preview with its colour edges a pixel or
// two off its brightness edges, before a turned photo (771029); a take on the wall clock from 2 ms
// before the end, which starts again from 0 as well (14106).
const uint64_t kFoundSeeds[] = {15, 40, 48, 50, 528, 783, 2491, 3509, 3922, 9281, 770293, 771029, 14106};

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

// How a picture of white and yellow words on black shows other scripts, counted in a band of it
// (fractions of its height).
struct ScriptInk
{
    const QImage &picture;
    double top;
    double bottom;

    template<typename Counted> int count(Counted counted) const
    {
        int found = 0;
        for (int y = int(top * picture.height()); y < int(bottom * picture.height()); ++y)
            for (int x = 0; x < picture.width(); ++x)
                found += counted(x, y, picture.pixel(x, y));
        return found;
    }

    int inked() const
    {
        return count([](int, int, QRgb p) { return qGray(p) > 96; });
    }

    // Pixels light in one picture and dark in the other.
    int movedFrom(const QImage &other) const
    {
        return count(
            [&](int x, int y, QRgb p) { return (qGray(p) > 96) != (qGray(other.pixel(x, y)) > 96); });
    }

    // Light pixels whose channels lie far apart and that are not the yellow of a caption: the
    // reds and oranges of a fire.
    int fiery() const
    {
        return count([](int, int, QRgb p) {
            return qGray(p) > 64 && qRed(p) - qBlue(p) > 96 && qRed(p) - qGreen(p) > 48;
        });
    }
};

// A Japanese caption bar and a title with an emoji, on black: in the paused preview, the still and
// the exported frame the caption is drawn in real glyphs (the same characters in another order a
// second later make another picture, where missing glyphs would be the same box each time) and
// the fire in colour.
TEST_F(GeneratedTimelines, japaneseCaptionsAndEmojiTitlesShowInThePreviewTheStillAndTheExport)
{
    ASSERT_TRUE(harness);
    const MediaAsset &square = media->movies.at(6);
    Track hidden = make::magnetic(
        make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(square.id, 0, 2)}));
    hidden.isHidden = true;
    TextOverlay title {QStringLiteral("🔥"), CaptionStyle::textPresets().first().scaled(3), 0.5, 0.25};
    title.style.textColor = {1, 1, 1, 1};
    title.style.backgroundEnabled = false;
    Project project
        = make::project({make::track(TrackKind::text, QStringLiteral("Text 1"), {make::text(0, 2, title)}),
                         make::subtitles(QStringLiteral("Captions"),
                                         {make::bar(0, 1, QStringLiteral("日本語")),
                                          make::bar(1, 2, QStringLiteral("語本日"))}),
                         hidden},
                        {square});
    state->commitEdit(project, QStringLiteral("Scripts"), 0.0, true);
    const Toolbox toolbox(*state);
    const auto call = [&](const QString &tool, JSONValue::Object arguments) {
        return fixtures::await(toolbox.call(tool, JSONValue(std::move(arguments)), std::nullopt));
    };
    const QSize size(270, 480);
    const double times[] = {0.5, 1.5};

    QList<std::pair<QString, QList<QImage>>> pictures {
        {QStringLiteral("preview"), {}}, {QStringLiteral("still"), {}}, {QStringLiteral("export"), {}}};
    PreviewPictures previews(*state, size);
    for (double time : times) {
        QString error;
        const std::optional<PreviewPictures::Picture> shown = previews.at(time, error);
        ASSERT_TRUE(shown) << error.toStdString();
        pictures[0].second << shown->shown;
        const ToolResult still = call(
            QStringLiteral("frame"), {{QStringLiteral("at"), time}, {QStringLiteral("width"), size.width()}});
        ASSERT_FALSE(still.isError) << still.text.toStdString();
        pictures[1].second << QImage::fromData(still.images.value(0), "PNG");
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scripts.mp4"));
    const ToolResult exported
        = call(QStringLiteral("export"), {{QStringLiteral("preview"), true}, {QStringLiteral("path"), path}});
    ASSERT_FALSE(exported.isError) << exported.text.toStdString();
    Result<ExportedMovie> opened = ExportedMovie::open(path);
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    ExportedMovie movie = std::move(opened).value();
    for (double time : times)
        pictures[2].second << movie.pictureAt(time, size);

    for (const auto &[where, shown] : pictures) {
        ASSERT_EQ(shown.size(), 2) << where.toStdString();
        const ScriptInk captions {shown[0], 0.6, 1};
        const ScriptInk fire {shown[0], 0, 0.5};

        EXPECT_GT(captions.inked(), 0) << where.toStdString();
        EXPECT_GT(captions.movedFrom(shown[1]), captions.inked() / 4) << where.toStdString();
        EXPECT_GT(fire.fiery(), fire.inked() / 4) << where.toStdString();
    }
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
