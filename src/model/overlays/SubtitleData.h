#pragma once

// The captions of a subtitles track: the transcript's words, the bars made from them, the track's
// own copy of its caption style and where the bars sit. "The next bar" always means the next
// element of `bars`. Bar edits change the value in place and report an unknown id by doing nothing.

#include "model/overlays/CaptionBar.h"
#include "model/overlays/CaptionPlacement.h"
#include "model/overlays/CaptionStyle.h"

#include <optional>

struct SubtitleData
{
    std::optional<QUuid> styleID;
    CaptionStyle style = CaptionStyle::presets().first();
    CaptionPlacement placement;
    QList<CaptionWord> words;
    QList<CaptionBar> bars;

    bool operator==(const SubtitleData &) const = default;

    // The latest bar end; 0 without bars.
    double end() const;

    const CaptionBar *bar(const QUuid &id) const;
    // The first bar in list order that shows at `time`.
    const CaptionBar *barAt(double time) const;

    // Joins the bar with the next one; the last bar or an unknown id changes nothing.
    void mergeWithNext(const QUuid &id);
    // Splits a bar of two or more words in half; returns the second new bar's id.
    std::optional<QUuid> split(const QUuid &id);
    // Inserts a copy right after the bar, cut short by the next bar; returns the copy's id, or
    // nothing when the copy would last under 0.3 s.
    std::optional<QUuid> duplicate(const QUuid &id);

private:
    qsizetype indexOf(const QUuid &id) const;
};

template<> struct JsonCodec<SubtitleData>
{
    static JSONValue encode(const SubtitleData &data);
    static SubtitleData decode(const JSONValue &value);
};
