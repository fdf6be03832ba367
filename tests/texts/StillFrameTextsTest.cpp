// Still frames carry the texts and caption bars of their moment, where the canvas puts them.

#include "TextFixture.h"
#include "TextsSession.h"

#include "export/FrameRenderer.h"
#include "fixtures/Await.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "render/media/AssetStore.h"
#include "texts/CanvasContent.h"

#include <QImage>
#include <QRect>
#include <QTest>

namespace {

// Whether any pixel of `area` is clearly lighter than the black background.
bool drawnIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 128)
                return true;
        }
    }
    return false;
}

struct StillFrameTexts : EditorTestOf<TextsSession>
{
    void SetUp() override
    {
        SubtitleData captions;
        captions.bars = {CaptionBar {QUuid::createUuid(),
                                     0,
                                     4,
                                     "Caption words",
                                     {make::word("Caption", 0, 2), make::word("words", 2, 4)}}};
        Track subtitles = make::track(TrackKind::subtitles, "Subtitles", {});
        subtitles.subtitles = captions;
        Project project;
        project.tracks
            = {subtitles,
               make::track(TrackKind::text, "Titles", {make::text(0, 2, textOverlay("HELLO", 0.25, 0.3))}),
               make::track(TrackKind::video, "Video 1", {make::placeholder(0, 4, QString())})};
        open(project);
        // The unnamed placeholder plays the black filler under the texts, and draws no plate.
        ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, 20000));
    }

    QImage still(double time)
    {
        const Result<QImage> taken = fixtures::await(
            FrameRenderer::frame(state, time, 1080, [this](double t) { return canvasItems(state, t); }));
        EXPECT_TRUE(taken.ok()) << qPrintable(taken.error().message);
        return taken ? *taken : QImage();
    }
};

TEST_F(StillFrameTexts, drawTheTextAtItsCentreAndTheBarAboveTheBottomOffset)
{
    const QImage first = still(1);
    EXPECT_TRUE(drawnIn(first, QRect(200, 540, 140, 70))) << "the text centred at 25 % across, 30 % down";
    EXPECT_TRUE(drawnIn(first, QRect(340, 1400, 400, 130))) << "the bar's lower edge 20 % above the bottom";
    EXPECT_FALSE(drawnIn(first, QRect(700, 100, 300, 300))) << "nothing elsewhere";

    const QImage later = still(3);
    EXPECT_FALSE(drawnIn(later, QRect(200, 540, 140, 70))) << "the text has ended";
    EXPECT_TRUE(drawnIn(later, QRect(340, 1400, 400, 130)));
}

// At the end of the piece the player shows the last frame; the texts over it are that frame's, as
// the still and the export have them, not those of the moment after the piece.
TEST_F(StillFrameTexts, atTheEndThePreviewDrawsTheLastFramesTexts)
{
    Project project = state.project();
    project.tracks[1].clips.append(make::text(3, 1, textOverlay("BYE", 0.75, 0.7)));
    open(project, true);
    ASSERT_TRUE(preview(state).built());
    preview(state).seek(4);
    ASSERT_EQ(preview(state).currentTime(), 4);
    ASSERT_EQ(currentTexts(state).size(), 1);
    EXPECT_EQ(currentTexts(state).first().overlay.text, QStringLiteral("BYE"));
    EXPECT_TRUE(drawnIn(still(4), QRect(740, 1300, 140, 70))) << "the still at the end has it too";
}

} // namespace
