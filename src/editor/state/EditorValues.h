#pragma once

// Small values the editor state holds for its sheets and alerts.

#include "model/project/Clip.h"
#include "model/project/MediaAsset.h"
#include "model/project/Track.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// The optional second button of the error alert: its title and what it does. Holds a callback,
// so it never compares equal and every assignment notifies.
struct ErrorAction
{
    QString title;
    std::function<void()> perform;
};

// What Copy keeps for Paste: the clip as it was (its id included), the kind of its track and, for
// a media clip, the project's record of its media, so that a paste into a project without that
// media brings it along.
struct CopiedClip
{
    Clip clip;
    TrackKind kind = TrackKind::video;
    std::optional<MediaAsset> asset;

    bool operator==(const CopiedClip &) const = default;
};
