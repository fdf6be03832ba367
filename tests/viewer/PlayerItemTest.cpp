/*
 * Checks what a PlayerController holds after a load, after a swap of its picture composition or
 * audio mix, and after a seek. builtOf makes the composition the tests load; currentItem() shows
 * what the player kept, while a seek is watched through the seeked signal. Every test builds its
 * own player, so no state passes between them.
 */
#include "viewer/PlayerController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The portrait size and the single mix input are what the load test looks for; the swap test
// replaces them with a square size and no mix.
BuiltComposition builtOf(double duration)
{
    BuiltComposition built;
    built.duration = duration;
    built.videoComposition.renderSize = QSizeF(1080, 1920);
    av::AudioMix mix;
    mix.inputParameters.append(av::AudioMixInputParameters(1));
    built.audioMix = mix;
    return built;
}

TEST(PlayerItem, ALoadInstallsTheItemAndLoadingNothingRemovesIt)
{
    PlayerController player;
    EXPECT_FALSE(player.currentItem());
    player.load(builtOf(10));
    ASSERT_TRUE(player.currentItem());
    EXPECT_EQ(player.currentItem()->videoComposition.renderSize, QSizeF(1080, 1920));
    ASSERT_TRUE(player.currentItem()->audioMix);
    EXPECT_EQ(player.currentItem()->audioMix->inputParameters.size(), 1);
    player.load(std::nullopt);
    EXPECT_FALSE(player.currentItem());
}

TEST(PlayerItem, SwapsReachOnlyACurrentItem)
{
    PlayerController player;
    av::VideoComposition square;
    square.renderSize = QSizeF(1080, 1080);
    player.setVideoComposition(square);
    player.setAudioMix(std::nullopt);
    EXPECT_FALSE(player.currentItem()) << "nothing to swap into";

    player.load(builtOf(10));
    player.setVideoComposition(square);
    player.setAudioMix(std::nullopt);
    EXPECT_EQ(player.currentItem()->videoComposition.renderSize, QSizeF(1080, 1080));
    EXPECT_FALSE(player.currentItem()->audioMix);
    EXPECT_EQ(player.duration(), 10) << "the composition itself stays";
}

TEST(PlayerItem, ASeekAsksTheItemForItsFrameAtTheClampedTime)
{
    PlayerController player;
    QSignalSpy seeks(&player, &PlayerController::seeked);
    player.seek(3);
    EXPECT_EQ(seeks.count(), 0) << "no item, no frame";
    player.load(builtOf(10));
    // 12 lies past the end at 10, so it is reported as 10. The NaN seek reports nothing, hence one
    // signal after two calls.
    player.seek(12);
    player.seek(std::nan(""));
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_EQ(seeks.at(0).at(0).toDouble(), 10);
    EXPECT_EQ(player.rate(), 0) << "nothing plays media yet";
}

} // namespace
