#pragma once

// Builds the composition of a project over its loaded media. Stateless; main thread.
//
// Until the builder itself lands, build() makes nothing, so every project previews as an empty
// timeline; isHDR() already answers from the loaded media.

#include "AssetStore.h"
#include "BuiltComposition.h"
#include "model/Project.h"

#include <QSizeF>

#include <optional>

struct CompositionBuilder
{
    // The settings of one build. The preview uses no render size (the canvas's own), 30 frames a
    // second, the project's dynamic range and no burned-in captions.
    struct Output
    {
        std::optional<QSizeF> renderSize;
        int frameRate = 30;
        bool hdr = false;
        bool burnCaptions = false;

        bool operator==(const Output &) const = default;
    };

    // Nothing when the timeline is empty.
    static std::optional<BuiltComposition> build(const Project &project, const AssetStore &assets,
                                                 const Output &output);
    // True when a loaded high-dynamic-range asset is used on a video track.
    static bool isHDR(const Project &project, const AssetStore &assets);
};
