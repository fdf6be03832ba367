#pragma once

// The payload of an on-screen text clip: the words, their look and where their centre sits on the
// canvas (fractions of width and height, y growing downwards). The value clamps nothing; the text
// edits keep it in range.

#include "CaptionStyle.h"

struct TextOverlay
{
    QString text;
    CaptionStyle style;
    double x = 0.5;
    double y = 0.5;

    bool operator==(const TextOverlay &other) const;

    // The first non-blank line, trimmed; "Text" when there is none.
    QString title() const;
};

size_t qHash(const TextOverlay &overlay, size_t seed = 0);

// Older files carry a "scale" for the whole text; reading folds it into the style.
template<> struct JsonCodec<TextOverlay>
{
    static JSONValue encode(const TextOverlay &overlay);
    static TextOverlay decode(const JSONValue &value);
};
