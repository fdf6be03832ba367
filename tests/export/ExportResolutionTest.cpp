/*
 * Checks the pixel size and the size text of the export resolutions on several canvas shapes, and
 * the conversion of a resolution to its raw value and back. One row of the table serves both the
 * size and its text, so the two cannot drift apart unnoticed. The tests are independent and share
 * no state.
 */
#include "render/export/ExportResolution.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase
{
    ExportResolution resolution;
    AspectPreset aspect;
    QSizeF size;
    const char *detail;
};

TEST(ExportResolutionTest, everyResolutionOnEveryCanvasHasEvenSidesOfTheRightShape)
{
    // The resolution fixes the shorter side at 1080, 1440 or 2160, and the aspect gives the longer
    // one: qhd on fourFive is 1440 wide and 1440 * 5 / 4 = 1800 high.
    const SizeCase cases[] = {
        {ExportResolution::hd, AspectPreset::portrait, {1080, 1920}, "1080 × 1920"},
        {ExportResolution::qhd, AspectPreset::portrait, {1440, 2560}, "1440 × 2560"},
        {ExportResolution::uhd, AspectPreset::portrait, {2160, 3840}, "2160 × 3840"},
        {ExportResolution::hd, AspectPreset::landscape, {1920, 1080}, "1920 × 1080"},
        {ExportResolution::qhd, AspectPreset::landscape, {2560, 1440}, "2560 × 1440"},
        {ExportResolution::uhd, AspectPreset::landscape, {3840, 2160}, "3840 × 2160"},
        {ExportResolution::hd, AspectPreset::square, {1080, 1080}, "1080 × 1080"},
        {ExportResolution::uhd, AspectPreset::square, {2160, 2160}, "2160 × 2160"},
        {ExportResolution::hd, AspectPreset::fourFive, {1080, 1350}, "1080 × 1350"},
        {ExportResolution::qhd, AspectPreset::fourFive, {1440, 1800}, "1440 × 1800"},
        {ExportResolution::uhd, AspectPreset::fourFive, {2160, 2700}, "2160 × 2700"},
    };
    for (const SizeCase &c : cases) {
        EXPECT_EQ(Resolution::renderSize(c.resolution, c.aspect), c.size) << c.detail;
        // The multiplication sign is outside ASCII, so the literal is decoded as UTF-8; read as
        // Latin-1 it would become two characters and not match.
        EXPECT_EQ(Resolution::detail(c.resolution, c.aspect), QString::fromUtf8(c.detail));
    }
}

TEST(ExportResolutionTest, rawValuesRoundTripAndNothingElseIsAccepted)
{
    // An empty result is unequal to every resolution, so a raw value that is not recognised fails
    // here as well.
    for (ExportResolution resolution : {ExportResolution::hd, ExportResolution::qhd, ExportResolution::uhd})
        EXPECT_EQ(Resolution::fromRawValue(Resolution::rawValue(resolution)), resolution);
    for (const char *other : {"", "HD", "4k", "fhd"})
        EXPECT_FALSE(Resolution::fromRawValue(QString::fromLatin1(other))) << other;
    EXPECT_EQ(Resolution::label(ExportResolution::qhd), QStringLiteral("2K"));
}

} // namespace
