/*
 * Decodes a transcription reply into caption words in two stages. The JsonCodec specialisations
 * first turn the JSON under "results" into the nested structs above them, from Results down to
 * Word. words() then walks those structs with firstOf() and copies out the words it reaches.
 * Optional members keep a missing branch apart from a malformed one: the first ends in an empty
 * list, the second in an error.
 */
#include "DeepgramResponse.h"

#include "model/json/JsonCodec.h"

#include <optional>

namespace {

struct Word
{
    QString word;
    double start = 0;
    double end = 0;
    std::optional<QString> punctuatedWord;
};

struct Alternative
{
    std::optional<QString> transcript;
    std::optional<QList<Word>> words;
};

struct Channel
{
    std::optional<QList<Alternative>> alternatives;
};

struct Results
{
    std::optional<QList<Channel>> channels;
};

// The first element of an optional list; none when the list is absent or empty.
template<class T> const T *firstOf(const std::optional<QList<T>> &list)
{
    // The pointer refers into the list passed in, so it is valid only while that list lives
    // unchanged; words() keeps `results` alive for this.
    return list && !list->isEmpty() ? &list->first() : nullptr;
}

} // namespace

template<> struct JsonCodec<Word>
{
    static Word decode(const JSONValue &value)
    {
        const JsonObjectReader reader(value);
        return {reader.required<QString>("word"), reader.required<double>("start"),
                reader.required<double>("end"), reader.optional<QString>("punctuated_word")};
    }
};

template<> struct JsonCodec<Alternative>
{
    static Alternative decode(const JSONValue &value)
    {
        const JsonObjectReader reader(value);
        return {reader.optional<QString>("transcript"), reader.optional<QList<Word>>("words")};
    }
};

template<> struct JsonCodec<Channel>
{
    static Channel decode(const JSONValue &value)
    {
        return {JsonObjectReader(value).optional<QList<Alternative>>("alternatives")};
    }
};

template<> struct JsonCodec<Results>
{
    static Results decode(const JSONValue &value)
    {
        return {JsonObjectReader(value).optional<QList<Channel>>("channels")};
    }
};

namespace DeepgramResponse {

Result<QList<CaptionWord>> words(const JSONValue::Object &reply)
{
    std::optional<Results> results;
    try {
        // The whole tree is decoded here, so one malformed word, even in an alternative that is
        // not used, fails the entire reply.
        results = JsonObjectReader(JSONValue(reply)).optional<Results>("results");
    } catch (const JsonDecodeError &error) {
        return Error {error.message()};
    }
    const Channel *channel = results ? firstOf(results->channels) : nullptr;
    const Alternative *alternative = channel ? firstOf(channel->alternatives) : nullptr;
    QList<CaptionWord> words;
    if (!alternative || !alternative->words)
        return words;
    for (const Word &word : *alternative->words)
        words.append({word.punctuatedWord.value_or(word.word), word.start, word.end});
    return words;
}

} // namespace DeepgramResponse
