#pragma once

// A placed piece of a media asset, a named placeholder (a "slot") or an on-screen text. It lasts
// sourceEnd - sourceStart seconds from timelineStart. Placeholders and texts carry the fixed asset
// ids below; no asset of a project ever has either.

#include "model/overlays/TextOverlay.h"
#include "model/project/ClipTransform.h"

#include <QString>
#include <QUuid>

#include <optional>

struct Clip
{
    QUuid id;
    QUuid assetID;
    double timelineStart = 0;
    double sourceStart = 0;
    double sourceEnd = 0;
    float volume = 1;
    ClipTransform transform;
    std::optional<QString> placeholderName;
    std::optional<QString> placeholderNote;
    std::optional<TextOverlay> text;

    bool operator==(const Clip &other) const;

    // Timing, kind, and new slots and texts (ClipLayout.cpp). A clip covers t when
    // timelineStart <= t < end().
    double length() const;
    double end() const;
    bool covers(double time) const;
    // A cut at `time` leaves each piece at least kShortestPiece long, the pieces compared as the
    // subtraction gives them, unrounded: a cut 0.1 s into a clip starting at 10 is refused, since
    // 10.1 - 10 falls just short of 0.1.
    bool splitsAt(double time) const;
    bool isPlaceholder() const;
    bool isText() const;

    // A new slot and a new text, each `length` seconds long from 0 under a fresh id.
    static Clip newPlaceholder(const QString &name, double length);
    static Clip newText(const TextOverlay &overlay, double length);

    // 00000000-0000-0000-0000-000000000001 and …0002.
    static constexpr QUuid placeholderAssetID {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static constexpr QUuid textAssetID {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
};

template<> struct JsonCodec<Clip>
{
    static JSONValue encode(const Clip &clip);
    static Clip decode(const JSONValue &value);
};
