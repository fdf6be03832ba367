#include "CompositionBuilder.h"

std::optional<BuiltComposition> CompositionBuilder::build(const Project &, const AssetStore &, const Output &)
{
    return std::nullopt;
}

bool CompositionBuilder::isHDR(const Project &project, const AssetStore &assets)
{
    for (const Track &track : project.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            const LoadedAsset *asset = assets.find(clip.assetID);
            if (asset && asset->isHDR)
                return true;
        }
    }
    return false;
}
