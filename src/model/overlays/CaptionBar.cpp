/*
 * Compares caption words and bars by value and turns them to and from JSON. A bar's words go
 * through the word's own comparison and codec, so a change to CaptionWord carries over to bars.
 */
#include "model/overlays/CaptionBar.h"

#include "model/text/TextEquality.h"

using namespace Qt::StringLiterals;

bool CaptionWord::operator==(const CaptionWord &other) const
{
    return sameText(text, other.text) && start == other.start && end == other.end;
}

bool CaptionBar::operator==(const CaptionBar &other) const
{
    return id == other.id && start == other.start && end == other.end && sameText(text, other.text)
        && words == other.words;
}

JSONValue JsonCodec<CaptionWord>::encode(const CaptionWord &word)
{
    return JSONValue::Object {{u"text"_s, toJson(word.text)}, {u"start"_s, word.start}, {u"end"_s, word.end}};
}

CaptionWord JsonCodec<CaptionWord>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // The braces fill the fields in the order the struct declares them. start and end share a
    // type, so swapping them in only one place would compile and exchange the times.
    return {o.required<QString>("text"), o.required<double>("start"), o.required<double>("end")};
}

JSONValue JsonCodec<CaptionBar>::encode(const CaptionBar &bar)
{
    return JSONValue::Object {{u"id"_s, toJson(bar.id)},
                              {u"start"_s, bar.start},
                              {u"end"_s, bar.end},
                              {u"text"_s, toJson(bar.text)},
                              {u"words"_s, toJson(bar.words)}};
}

CaptionBar JsonCodec<CaptionBar>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    return {o.required<QUuid>("id"), o.required<double>("start"), o.required<double>("end"),
            o.required<QString>("text"), o.required<QList<CaptionWord>>("words")};
}
