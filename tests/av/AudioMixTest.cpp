/*
 * Checks the volume that AudioMixInputParameters gives for a time after steps and ramps were set,
 * and how AudioMix finds a track's parameters by id.
 */
#include "platform/av/composition/AudioMix.h"

#include <gtest/gtest.h>

using av::AudioMixInputParameters;
using av::MediaTime;

namespace {

MediaTime seconds(double value)
{
    return MediaTime::fromSeconds(value);
}

} // namespace

TEST(AudioMixInputParameters, stepsHoldAndRampsRunLinearlyToTheirEndVolume)
{
    AudioMixInputParameters lane(7);
    lane.setVolume(0.5f, seconds(2));
    // The range is a start and a duration, so the ramp ends at 6 s. At 5.5 s it is three quarters
    // through: 0.5 - 0.4 * 0.75 = 0.2.
    lane.setVolumeRamp(0.5f, 0.1f, {seconds(4), seconds(2)});
    lane.setVolume(0.8f, seconds(10));
    struct Row
    {
        double at;
        float volume;
    };
    // Times just before and exactly on a change show that it applies from its own start.
    const Row rows[] = {
        {0, 1}, // before any change a track plays at unity
        {1.999, 1},   {2, 0.5f},   {3.99, 0.5f}, {4, 0.5f},
        {5, 0.3f},    {5.5, 0.2f}, {6, 0.1f}, // the ramp's end volume holds after it
        {9.99, 0.1f}, {10, 0.8f},  {1000, 0.8f},
    };
    for (const Row &row : rows)
        EXPECT_NEAR(lane.volume(seconds(row.at)), row.volume, 1e-6) << row.at;
}

TEST(AudioMixInputParameters, keepsChangesInOrderOfStartWhateverOrderTheyArriveIn)
{
    AudioMixInputParameters lane(1);
    lane.setVolume(0.2f, seconds(5));
    lane.setVolume(0.4f, seconds(1));
    lane.setVolume(0.6f, seconds(5));
    ASSERT_EQ(lane.changes().size(), 3);
    EXPECT_EQ(lane.changes()[0].to, 0.4f);
    EXPECT_EQ(lane.changes()[1].to, 0.2f);
    EXPECT_EQ(lane.changes()[2].to, 0.6f); // set later at the same time, so it wins
    EXPECT_EQ(lane.volume(seconds(5)), 0.6f);
}

TEST(AudioMix, findsTheParametersOfATrack)
{
    av::AudioMix mix;
    mix.inputParameters = {AudioMixInputParameters(3), AudioMixInputParameters(5)};
    EXPECT_EQ(mix.parameters(5)->trackID(), 5);
    // An id without parameters gives null, not a default, so callers must check.
    EXPECT_EQ(mix.parameters(4), nullptr);
}
