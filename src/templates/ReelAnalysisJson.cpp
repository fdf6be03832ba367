/*
 * Converts an analysis from JSON to a ReelAnalysis and back. Reading goes down from fromJson
 * through readAnalysis to one reader for each nested struct; a ReadFailure thrown at any depth
 * unwinds to fromJson, which hands it back as an error value. Writing mirrors this with one writer
 * for each struct, built on PresentFields, which skips absent values. The key names are spelled
 * out separately in the two halves, so a key renamed in one must be renamed in the other or a
 * written analysis loses that field when read back.
 */
#include "JsonFields.h"
#include "ReelAnalysis.h"

namespace {

using namespace JsonFields;

ReelAnalysis::Shot readShot(const JSONValue &value)
{
    const Fields fields(value);
    // The values fill Shot by position, so their order has to follow the declaration. Start and
    // end share a type, and swapping them would still compile. The other struct readers rely on
    // the same rule.
    return {fields.optional(u"start"_s, numberOf), fields.optional(u"end"_s, numberOf),
            fields.optional(u"description"_s, textOf), fields.optional(u"type"_s, textOf),
            fields.optional(u"onScreenText"_s, textOf)};
}

ReelAnalysis::Text readText(const JSONValue &value)
{
    const Fields fields(value);
    return {fields.optional(u"start"_s, numberOf), fields.optional(u"end"_s, numberOf),
            fields.optional(u"text"_s, textOf), fields.optional(u"position"_s, textOf),
            fields.optional(u"look"_s, textOf)};
}

ReelAnalysis::Sound readSound(const JSONValue &value)
{
    const Fields fields(value);
    return {fields.optional(u"start"_s, numberOf), fields.optional(u"end"_s, numberOf),
            fields.optional(u"kind"_s, textOf), fields.optional(u"description"_s, textOf)};
}

ReelAnalysis::Captions readCaptions(const JSONValue &value)
{
    const Fields fields(value);
    return {fields.optional(u"present"_s, booleanOf), fields.optional(u"look"_s, textOf)};
}

// Turns an element reader into a list reader that Fields::optional accepts just like textOf. The
// element reader is captured by value, so the returned lambda stays usable after this call.
template<class Read> auto listReader(Read readElement)
{
    return [readElement](const JSONValue &value) { return listOf(value, readElement); };
}

ReelAnalysis readAnalysis(const JSONValue &tree)
{
    const Fields fields(tree);
    ReelAnalysis analysis;
    analysis.title = fields.optional(u"title"_s, textOf);
    analysis.duration = fields.optional(u"duration"_s, numberOf);
    analysis.summary = fields.optional(u"summary"_s, textOf);
    analysis.hook = fields.optional(u"hook"_s, textOf);
    analysis.shots = fields.optional(u"shots"_s, listReader(readShot));
    analysis.texts = fields.optional(u"texts"_s, listReader(readText));
    analysis.audio = fields.optional(u"audio"_s, listReader(readSound));
    analysis.captions = fields.optional(u"captions"_s, readCaptions);
    analysis.transcript = fields.optional(u"transcript"_s, textOf);
    analysis.pacing = fields.optional(u"pacing"_s, textOf);
    analysis.editingNotes = fields.optional(u"editingNotes"_s, textOf);
    return analysis;
}

// Members put only when present.
class PresentFields
{
public:
    // Calls write only when there is a value. A list that is present but empty still counts as a
    // value: it is written as an empty array, while an absent list gets no key.
    template<class T, class Write>
    PresentFields &put(const QString &key, const std::optional<T> &value, Write write)
    {
        if (value)
            m_members.insert(key, write(*value));
        return *this;
    }
    template<class T> PresentFields &put(const QString &key, const std::optional<T> &value)
    {
        return put(key, value, [](const T &plain) { return JSONValue(plain); });
    }

    // Moves the members out, so it has to be the last call of a chain.
    JSONValue take() { return std::move(m_members); }

private:
    JSONValue::Object m_members;
};

JSONValue shotJson(const ReelAnalysis::Shot &shot)
{
    return PresentFields()
        .put(u"start"_s, shot.start)
        .put(u"end"_s, shot.end)
        .put(u"description"_s, shot.description)
        .put(u"type"_s, shot.type)
        .put(u"onScreenText"_s, shot.onScreenText)
        .take();
}

JSONValue textJson(const ReelAnalysis::Text &text)
{
    return PresentFields()
        .put(u"start"_s, text.start)
        .put(u"end"_s, text.end)
        .put(u"text"_s, text.text)
        .put(u"position"_s, text.position)
        .put(u"look"_s, text.look)
        .take();
}

JSONValue soundJson(const ReelAnalysis::Sound &sound)
{
    return PresentFields()
        .put(u"start"_s, sound.start)
        .put(u"end"_s, sound.end)
        .put(u"kind"_s, sound.kind)
        .put(u"description"_s, sound.description)
        .take();
}

JSONValue captionsJson(const ReelAnalysis::Captions &captions)
{
    return PresentFields().put(u"present"_s, captions.present).put(u"look"_s, captions.look).take();
}

// T must be named by the caller, as in listWriter<Shot>(shotJson), because nothing in the argument
// lets the compiler deduce it.
template<class T, class Write> auto listWriter(Write writeElement)
{
    return [writeElement](const QList<T> &list) {
        JSONValue::Array elements;
        elements.reserve(list.size());
        for (const T &element : list)
            elements.append(writeElement(element));
        return JSONValue(std::move(elements));
    };
}

} // namespace

Result<ReelAnalysis, TemplateReadError> ReelAnalysis::fromJson(const JSONValue &tree)
{
    // Only ReadFailure becomes a returned error; another exception type would pass through to the
    // caller.
    try {
        return readAnalysis(tree);
    } catch (ReadFailure &failure) {
        return std::move(failure.error);
    }
}

JSONValue ReelAnalysis::toJson() const
{
    return PresentFields()
        .put(u"title"_s, title)
        .put(u"duration"_s, duration)
        .put(u"summary"_s, summary)
        .put(u"hook"_s, hook)
        .put(u"shots"_s, shots, listWriter<Shot>(shotJson))
        .put(u"texts"_s, texts, listWriter<Text>(textJson))
        .put(u"audio"_s, audio, listWriter<Sound>(soundJson))
        .put(u"captions"_s, captions, captionsJson)
        .put(u"transcript"_s, transcript)
        .put(u"pacing"_s, pacing)
        .put(u"editingNotes"_s, editingNotes)
        .take();
}
