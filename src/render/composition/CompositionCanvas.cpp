/*
 * Picks canvas sizes in pixels: a fixed one for each aspect, and one for export that starts from
 * it and grows with the media used on video tracks, hidden tracks included.
 */
#include "render/composition/CompositionBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest side an export canvas grows to.
constexpr double longestExportSide = 3840;

// The even number nearest to x, halves going away from zero.
double even(double x)
{
    // An odd 1125, from a portrait canvas 2000 high, halves to 562.5, rounds to 563 and gives
    // 1126.
    return 2 * std::round(x / 2);
}

} // namespace

QSizeF CompositionBuilder::defaultRenderSize(AspectPreset aspect)
{
    switch (aspect) {
    case AspectPreset::portrait:
        return {1080, 1920};
    case AspectPreset::landscape:
        return {1920, 1080};
    case AspectPreset::square:
        return {1080, 1080};
    case AspectPreset::fourFive:
        return {1080, 1350};
    }
    return {1080, 1920};
}

QSizeF CompositionBuilder::exportRenderSize(const Project &project, const AssetStore &assets)
{
    const QSizeF canvas = defaultRenderSize(project.aspect);
    double side = std::max(canvas.width(), canvas.height());
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            // A clip whose asset is not found leaves the side as it is.
            if (const LoadedAsset *asset = assets.find(clip.assetID))
                side = std::max({side, asset->displaySize.width(), asset->displaySize.height()});
        }
    }
    // The cap comes after the search, so a 7680-wide source still gives 3840, and a portrait
    // canvas of 2160 x 3840.
    side = std::min(side, longestExportSide);
    switch (project.aspect) {
    case AspectPreset::portrait:
        return {even(side * 0.5625), even(side)};
    case AspectPreset::landscape:
        return {even(side), even(side / (16.0 / 9.0))};
    case AspectPreset::square:
        return {even(side), even(side)};
    case AspectPreset::fourFive:
        return {even(side * 0.8), even(side)};
    }
    return {even(side * 0.5625), even(side)};
}
