/*
 * Compares caption bars and their words, and carries both to and from JSON. A bar's equality runs
 * through its list of words and so through the word's own operator==.
 */
#include "CaptionBar.h"

#include "TextEquality.h"

bool CaptionWord::operator==(const CaptionWord &other) const
{
    return sameText(text, other.text) && start == other.start && end == other.end;
}

bool CaptionBar::operator==(const CaptionBar &other) const
{
    // Times must match exactly, with no tolerance. The id and times go first, so bars that differ
    // there are told apart without touching text or words.
    return id == other.id && start == other.start && end == other.end && sameText(text, other.text)
        && words == other.words;
}

JSONValue JsonCodec<CaptionWord>::encode(const CaptionWord &word)
{
    return JSONValue::Object{{"text", toJson(word.text)}, {"start", word.start}, {"end", word.end}};
}

CaptionWord JsonCodec<CaptionWord>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // The braces fill the fields by position, not by key: start and end are both doubles, so a
    // swap here would still compile.
    return {o.required<QString>("text"), o.required<double>("start"), o.required<double>("end")};
}

JSONValue JsonCodec<CaptionBar>::encode(const CaptionBar &bar)
{
    return JSONValue::Object{{"id", toJson(bar.id)},
                             {"start", bar.start},
                             {"end", bar.end},
                             {"text", toJson(bar.text)},
                             {"words", toJson(bar.words)}};
}

CaptionBar JsonCodec<CaptionBar>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    return {o.required<QUuid>("id"), o.required<double>("start"), o.required<double>("end"),
            o.required<QString>("text"), o.required<QList<CaptionWord>>("words")};
}
