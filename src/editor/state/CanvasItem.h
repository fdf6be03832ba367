#pragma once

// One thing drawn over the picture at a time: the current caption bar of a subtitles track or an
// on-screen text. The viewer's caption overlay and still frames draw the same list, so text and
// caption edits never rebuild the preview composition.

#include "model/overlays/CaptionPlacement.h"
#include "model/overlays/CaptionStyle.h"
#include "model/overlays/TextOverlay.h"

#include <QString>
#include <QUuid>

#include <variant>

struct CanvasItem
{
    // A caption bar's words exactly as stored (capitals come from the style when it is drawn), the
    // look its track is drawn with and where the track's bars sit.
    struct Caption
    {
        QString text;
        CaptionStyle style;
        CaptionPlacement placement;

        bool operator==(const Caption &) const = default;
    };

    using Content = std::variant<Caption, TextOverlay>;

    // The caption bar's or the text clip's id.
    QUuid id;
    QUuid trackID;
    Content content;

    bool operator==(const CanvasItem &) const = default;
};
