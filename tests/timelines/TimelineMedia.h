#pragma once

// The media the generated projects are made of: small real files made at test time
// (fixtures/make-media.sh), imported into an editor state's asset store as the editor imports
// them, grouped by what a generator may do with them.

#include "model/project/MediaAsset.h"

#include <QList>
#include <QString>

class AppState;

struct TimelineMedia
{
    // Movies with a picture: portrait and landscape, with and without sound, a phone recording
    // turned by its track matrix, HLG HDR, square, and longer phone recordings with one keyframe
    // in seconds.
    QList<MediaAsset> movies;
    QList<MediaAsset> photos;
    QList<MediaAsset> sounds;

    // Every file imported into `state`; the first that fails is named in the error.
    static Result<TimelineMedia> import(AppState &state);
    // Whether the asset is one of the HDR movies.
    bool isHDR(const MediaAsset &asset) const;
};
