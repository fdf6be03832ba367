/*
 * Builds the JSON schema that describes a template to whoever writes one. Small helpers make a
 * described field, an object with its required keys, and a list; the segment and text schemas are
 * put together from these and nested in the top object. schema() is the one way in and keeps the
 * finished tree. The keys must stay in step with the readers in Template::fromJson(), which look
 * them up by the same names.
 */
#include "Template.h"

using namespace Qt::StringLiterals;

namespace {

JSONValue field(const char *type, const QString &description)
{
    return JSONValue::object({{u"type"_s, type}, {u"description"_s, description}});
}

// Each name in `required` must also be a key of `properties`; nothing here checks that the two
// agree.
JSONValue items(JSONValue::Object properties, std::initializer_list<JSONValue> required)
{
    return JSONValue::object({{u"type"_s, "object"},
                              {u"properties"_s, std::move(properties)},
                              {u"required"_s, JSONValue::array(required)}});
}

JSONValue list(const QString &description, JSONValue itemSchema)
{
    return JSONValue::object(
        {{u"type"_s, "array"}, {u"description"_s, description}, {u"items"_s, std::move(itemSchema)}});
}

// "start" is not required, and readSegment() leaves it unset when it is absent.
JSONValue pictureSegment()
{
    return items({{u"name"_s,
                   field("string",
                         u"What footage goes here, short and actionable: \"Talking head: hook "
                         u"line\", \"B-roll: pouring coffee\", \"Screen recording: the app\"."_s)},
                  {u"start"_s, field("number", u"Seconds from the start of the piece."_s)},
                  {u"duration"_s, field("number", u"Seconds."_s)},
                  {u"notes"_s, field("string", u"Framing, movement, what is said over it."_s)}},
                 {"name", "duration"});
}

// The keys are those of pictureSegment(), because readSegment() reads both lists; the descriptions
// alone differ.
JSONValue soundSegment()
{
    return items({{u"name"_s, field("string", u"\"Music: upbeat lo-fi\", \"Voiceover: the pitch\"."_s)},
                  {u"start"_s, field("number", u"Seconds."_s)},
                  {u"duration"_s, field("number", u"Seconds."_s)},
                  {u"notes"_s, field("string", u"Mood, tempo, where it swells or cuts."_s)}},
                 {"name", "duration"});
}

// "start" is required here although readText() would take 0 without it. The two heights named for
// "y" are those yForPosition() gives for "top" and "bottom".
JSONValue text()
{
    return items(
        {{u"text"_s, field("string", u"The words, with newlines where lines break."_s)},
         {u"start"_s, field("number", u"Seconds."_s)},
         {u"duration"_s, field("number", u"Seconds."_s)},
         {u"style"_s, field("string", u"The name of a text favorite."_s)},
         {u"x"_s, field("number", u"Normalized center, 0..1 (default 0.5)."_s)},
         {u"y"_s, field("number", u"Normalized center, 0..1; 0.2 is near the top, 0.78 near the bottom."_s)},
         {u"size"_s, field("number", u"Points at 1080 px width; 60-120 is a title, 40-56 a caption."_s)},
         {u"color"_s, field("string", u"#RRGGBB or #RRGGBBAA."_s)},
         {u"uppercase"_s, field("boolean", u"All caps."_s)}},
        {"text", "start", "duration"});
}

// The schema offers less than the reader takes: "source", "end" and "position" are read but not
// described. Limits such as validate()'s 0.1 to 3600 s are not stated either, so a template that
// fits the schema can still be refused.
JSONValue buildSchema()
{
    const JSONValue::Object properties {
        {u"name"_s, field("string", u"A short project name (2-5 words)."_s)},
        {u"notes"_s,
         field("string",
               u"The hook, the pacing, what the audio does, whether captions were burnt in, "
               u"the transcript: everything an editor needs that has no place on the "
               u"timeline."_s)},
        {u"video"_s,
         list(u"Every stretch of picture in order, covering the whole piece with no gaps. One segment "
              u"per shot or per beat."_s,
              pictureSegment())},
        {u"audio"_s, list(u"Music, voiceover and sound beds, each as one stretch."_s, soundSegment())},
        {u"texts"_s,
         list(u"Every piece of on-screen text (not burnt-in captions of speech) with its timing."_s,
              text())}};
    return JSONValue::object(
        {{u"type"_s, "object"}, {u"properties"_s, properties}, {u"required"_s, JSONValue::array({"video"})}});
}

} // namespace

const JSONValue &Template::schema()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const JSONValue built = buildSchema();
    return built;
}
