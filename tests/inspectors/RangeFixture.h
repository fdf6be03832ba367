#pragma once

// A project of one track holding a piece of a fixture file, named for the range sheet as
// editRange() names it.

#include "InspectorFixture.h"
#include "editor/state/SheetState.h"

struct RangeTest : LoadedMediaTest
{
    // The piece of `asset` from `in` for `length` seconds, at 3 s on the timeline of a track of
    // `kind`; rangeEditClip names it.
    Clip openPiece(const MediaAsset &asset, double in, double length, TrackKind kind = TrackKind::video)
    {
        const Clip clip = make::sourceClip(asset.id, 3, in, in + length);
        open(make::project({make::track(kind, QStringLiteral("Track"), {clip})}, {asset}));
        sheetState(state).rangeEditClip.set(clip.id);
        return clip;
    }

    // The forty-second portrait movie, named "a" as a file "a.mp4" is.
    MediaAsset fortySeconds()
    {
        MediaAsset asset = loaded(QStringLiteral("forty-seconds.mp4"));
        asset.displayName = QStringLiteral("a");
        return asset;
    }

    const Clip &piece() const { return state.project().tracks.at(0).clips.at(0); }
};
