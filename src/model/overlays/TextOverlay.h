#pragma once

// The payload of an on-screen text clip: the words, their look and where their centre sits on the
// canvas (fractions of width and height, y growing downwards). The value clamps nothing; the text
// edits keep it in range. The words are held to `maxLength` wherever they come in (reading a
// document cuts them, ProjectRanges.h): a text is drawn over every frame it shows in, and no
// caption needs more.

#include "model/overlays/CaptionStyle.h"

struct TextOverlay
{
    // UTF-16 code units.
    static constexpr qsizetype maxLength = 5000;

    QString text;
    CaptionStyle style;
    double x = 0.5;
    double y = 0.5;

    bool operator==(const TextOverlay &other) const;

    // The first non-blank line, trimmed; "Text" when there is none.
    QString title() const;

    // `words` cut to `length` code units, never between the halves of a surrogate pair.
    static QString limited(QString words, qsizetype length = maxLength);
};

size_t qHash(const TextOverlay &overlay, size_t seed = 0);

// Older files carry a "scale" for the whole text; reading folds it into the style.
template<> struct JsonCodec<TextOverlay>
{
    static JSONValue encode(const TextOverlay &overlay);
    static TextOverlay decode(const JSONValue &value);
};
