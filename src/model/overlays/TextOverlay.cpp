/*
 * Compares, hashes, titles and shortens on-screen texts, and converts them to and from JSON.
 * Equality and qHash cover the same four fields and must change together, since equal texts have
 * to hash alike.
 */
#include "model/overlays/TextOverlay.h"
#include "model/text/TextTrimming.h"

#include "model/json/NumberHash.h"
#include "model/text/TextEquality.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Covers line feed, vertical tab, form feed, carriage return, next line, and the line and
// paragraph separators.
bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TextOverlay::operator==(const TextOverlay &other) const
{
    return sameText(text, other.text) && style == other.style && x == other.x && y == other.y;
}

QString TextOverlay::title() const
{
    qsizetype lineStart = 0;
    // The loop runs one step past the last character so that the end of the text closes the final
    // line too. In a CR LF pair each half ends a line; the empty one between them is skipped.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        const QString line = trimmedSpaceSeparators(QStringView(text).mid(lineStart, i - lineStart));
        if (!line.isEmpty())
            return line;
        lineStart = i + 1;
    }
    return QStringLiteral("Text");
}

QString TextOverlay::limited(QString words, qsizetype length)
{
    if (words.size() <= length)
        return words;
    // If the last unit kept would be the first half of a pair, it goes too: a limit of 5 with a
    // high surrogate at index 4 keeps 4 units.
    const bool splitsPair = length > 0 && words.at(length - 1).isHighSurrogate();
    words.truncate(splitsPair ? length - 1 : length);
    return words;
}

size_t qHash(const TextOverlay &overlay, size_t seed)
{
    seed = textHash(overlay.text, seed);
    seed = qHash(overlay.style, seed);
    seed = numberHash(overlay.x, seed);
    return numberHash(overlay.y, seed);
}

JSONValue JsonCodec<TextOverlay>::encode(const TextOverlay &overlay)
{
    return JSONValue::Object {{u"text"_s, toJson(overlay.text)},
                              {u"style"_s, toJson(overlay.style)},
                              {u"x"_s, overlay.x},
                              {u"y"_s, overlay.y}};
}

TextOverlay JsonCodec<TextOverlay>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    TextOverlay overlay;
    overlay.text = o.required<QString>("text");
    overlay.style = o.required<CaptionStyle>("style");
    overlay.x = o.optional<double>("x", 0.5);
    overlay.y = o.optional<double>("y", 0.5);
    if (const std::optional<double> scale = o.optional<double>("scale");
        scale && std::fabs(*scale - 1) > 0.0001)
        overlay.style = overlay.style.scaled(*scale);
    return overlay;
}
