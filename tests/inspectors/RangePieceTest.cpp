// What the range sheet reads of the live editor state, its words, and its one edit.
#include "inspectors/RangePiece.h"
#include "RangeFixture.h"
#include "editor/state/SheetState.h"
#include "inspectors/RangeTexts.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "viewer/PlayerController.h"

namespace {

using RangePieceTest = RangeTest;

// rangePiece() works from the clip id in rangeEditClip each time it is called, so setting another
// id is enough to change its answer. An id that matches no clip and no id at all both give an
// empty optional, with no fallback to another clip.
TEST_F(RangePieceTest, thePieceIsTheNamedClipWhereverItIs)
{
    const MediaAsset movie = fortySeconds();
    const Clip clip = openPiece(movie, 5, 10);
    const std::optional<RangePiece> piece = rangePiece(state);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->clip, clip);
    EXPECT_EQ(piece->asset, movie);
    EXPECT_TRUE(piece->isVideo());
    EXPECT_EQ(piece->span().duration, 40);
    EXPECT_EQ(piece->span().length, 10);

    sheetState(state).rangeEditClip.set(QUuid::createUuid());
    EXPECT_FALSE(rangePiece(state)) << "a clip no track holds";
    sheetState(state).rangeEditClip.set(std::nullopt);
    EXPECT_FALSE(rangePiece(state));
}

TEST_F(RangePieceTest, theAspectComesFromTheLoadedPictureOrFallsBack)
{
    struct Case
    {
        const char *name;
        std::function<MediaAsset()> asset;
        double aspect;
    };
    const Case cases[] = {
        {"landscape", [&] { return loaded(QStringLiteral("landscape.mp4")); }, 16.0 / 9},
        {"square", [&] { return loaded(QStringLiteral("square.mp4")); }, 1},
        {"portrait", [&] { return loaded(QStringLiteral("forty-seconds.mp4")); }, 9.0 / 16},
        {"display height 0",
         [&] {
             // Only the display height is spoiled and the asset inserted again, so the picture is
             // known but has no usable proportions. That falls back to 16:9, as pictureAspect()
             // does, while a file that was never loaded takes missingAspect, 9:16.
             LoadedAsset flat = loadedmedia::load(fixtures::media(QStringLiteral("landscape.mp4")));
             flat.displaySize.setHeight(0);
             assets(state).insert(flat);
             return flat.media;
         },
         16.0 / 9},
        {"never loaded", [] { return make::asset(MediaKind::video, 40); }, 9.0 / 16},
    };
    for (const Case &c : cases) {
        openPiece(c.asset(), 0, 1);
        EXPECT_DOUBLE_EQ(rangePiece(state)->aspect, c.aspect) << c.name;
    }
}

TEST_F(RangePieceTest, aFileTheProjectForgotHasNoDurationAndNoPictures)
{
    const MediaAsset movie = fortySeconds();
    openPiece(movie, 0, 10);
    // The clip stays on its track and only the asset list is emptied, so a piece is still found,
    // but without a file. Code that uses a piece therefore has to check its asset too.
    Project forgetful = state.project();
    forgetful.assets.clear();
    commit(forgetful);
    const std::optional<RangePiece> piece = rangePiece(state);
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->asset);
    EXPECT_FALSE(piece->isVideo());
    EXPECT_EQ(piece->span().duration, 0);
    EXPECT_EQ(piece->aspect, RangeGeometry::missingAspect);
}

TEST_F(RangePieceTest, doneHasSomethingToApplyFromAHalfMillisecondOn)
{
    openPiece(fortySeconds(), 5, 10);
    struct Case
    {
        double start;
        bool moved;
    };
    // The piece starts at 5 s: 5.0004 is 0.4 ms away and counts as unmoved, 5.0006 is 0.6 ms away
    // and counts as moved. The distance counts in both directions, so 4.9996 stays and 4.999
    // moves.
    for (const Case &c : {Case {5, false}, Case {5.0004, false}, Case {4.9996, false}, Case {5.0006, true},
                          Case {4.999, true}, Case {15, true}}) {
        EXPECT_EQ(rangeMoved(rangePiece(state), c.start), c.moved) << c.start;
    }
    EXPECT_FALSE(rangeMoved(std::nullopt, 15)) << "no clip";
    std::optional<RangePiece> fileless = rangePiece(state);
    fileless->asset.reset();
    EXPECT_FALSE(rangeMoved(fileless, 15)) << "no file";
}

TEST_F(RangePieceTest, applyingSlipsThePieceAsOneStepAndClosesTheSheetWhateverHappens)
{
    const Clip clip = openPiece(fortySeconds(), 0, 10);
    applyRange(state, 15);
    EXPECT_EQ(piece().sourceStart, 15);
    EXPECT_EQ(piece().sourceEnd, 25);
    EXPECT_EQ(piece().timelineStart, clip.timelineStart);
    EXPECT_EQ(preview(state).player.currentTime(), clip.timelineStart) << "the playhead goes to the clip";
    EXPECT_FALSE(sheetState(state).rangeEditClip());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Edit Range")});
    state.undo();
    EXPECT_EQ(piece(), clip);

    // On a locked track, to where it is, and with no clip: nothing changes, and the sheet closes.
    for (const bool locked : {true, false}) {
        // The first round asks for 15, a real move, so only the lock can stop it. The second is
        // unlocked and asks for 0.0002, which is 0.2 ms from the start at 0 and under the half
        // millisecond. The id has to be set again each round because applyRange() clears it even
        // when it changes nothing.
        Project next = state.project();
        next.tracks[0].isLocked = locked;
        open(next);
        sheetState(state).rangeEditClip.set(clip.id);
        applyRange(state, locked ? 15 : 0.0002);
        EXPECT_EQ(piece().sourceStart, 0);
        EXPECT_TRUE(steps().isEmpty());
        EXPECT_FALSE(sheetState(state).rangeEditClip());
    }
    // The loop's last call cleared rangeEditClip, so this one finds no clip to slip.
    applyRange(state, 15);
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(RangePieceTest, theWordsCutTimesAndNeverRoundThem)
{
    EXPECT_EQ(rangeSentence(QStringLiteral("a"), 40, 10),
              QStringLiteral(
                  "a is 0:40 long; this piece plays 0:10 of it. Slide the window to choose which part."));
    // 3725.9 s is 62 minutes and 5.9 s: minutes run on past 60 with no hours, and the fraction is
    // dropped. Likewise 59.99 stays 0:59.
    EXPECT_EQ(rangeSentence(QStringLiteral("b"), 3725.9, 59.99),
              QStringLiteral(
                  "b is 62:05 long; this piece plays 0:59 of it. Slide the window to choose which part."));
    EXPECT_EQ(rangeSentence(QStringLiteral("c"), -3, 0),
              QStringLiteral(
                  "c is 0:00 long; this piece plays 0:00 of it. Slide the window to choose which part."));
    EXPECT_EQ(playsLine(15, 10), QStringLiteral("Plays 0:15.00 – 0:25.00"));
    // The end is the start plus the length, 59.5 + 0.75 = 60.25, which carries into the minutes.
    EXPECT_EQ(playsLine(59.5, 0.75), QStringLiteral("Plays 0:59.50 – 1:00.25"));
    EXPECT_EQ(frameCaption(QStringLiteral("First frame"), 15), QStringLiteral("First frame · 0:15.00"));
    EXPECT_EQ(frameCaption(QStringLiteral("Last frame"), -1), QStringLiteral("Last frame · 0:00.00"));
}

} // namespace
