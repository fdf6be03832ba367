/*
 * Builds the schema that requestBody() attaches to the generate request. Small helpers return
 * schema fragments, which buildSchema() nests into one object: leaves inside item objects, item
 * objects inside arrays, arrays beside top-level leaves. schema() keeps the finished value for the
 * whole run.
 */
#include "GeminiClient.h"

using namespace Qt::StringLiterals;

namespace {

JSONValue leaf(const char *type)
{
    return JSONValue::object({{u"type"_s, type}});
}

// An empty `required` leaves the key out instead of writing an empty array; the captions object
// relies on this. With "start" and "end" it adds "required": ["start", "end"].
JSONValue objectSchema(JSONValue::Object properties, QStringList required)
{
    JSONValue::Object schema {{u"type"_s, "object"}, {u"properties"_s, std::move(properties)}};
    if (!required.isEmpty()) {
        JSONValue::Array names;
        for (const QString &name : required)
            names.append(name);
        schema.insert(u"required"_s, std::move(names));
    }
    return schema;
}

JSONValue arrayOf(JSONValue items)
{
    return JSONValue::object({{u"type"_s, "array"}, {u"items"_s, std::move(items)}});
}

// An item object of leaves: its properties as (name, type) pairs and the names it requires.
JSONValue itemSchema(std::initializer_list<std::pair<const char *, const char *>> leaves,
                     QStringList required)
{
    JSONValue::Object properties;
    for (const auto &[name, type] : leaves)
        properties.insert(QString::fromLatin1(name), leaf(type));
    return objectSchema(std::move(properties), std::move(required));
}

// The model may omit whatever is not listed as required: a shot needs start, end and description
// but can lack its type. parseAnalysis() hands the resulting answer to ReelAnalysis::fromJson(),
// so a key renamed or retyped here has to agree with what is read there.
JSONValue buildSchema()
{
    const JSONValue shot = itemSchema({{"start", "number"},
                                       {"end", "number"},
                                       {"description", "string"},
                                       {"type", "string"},
                                       {"onScreenText", "string"}},
                                      {u"start"_s, u"end"_s, u"description"_s});
    const JSONValue text = itemSchema({{"start", "number"},
                                       {"end", "number"},
                                       {"text", "string"},
                                       {"position", "string"},
                                       {"look", "string"}},
                                      {u"start"_s, u"end"_s, u"text"_s});
    const JSONValue sound
        = itemSchema({{"start", "number"}, {"end", "number"}, {"kind", "string"}, {"description", "string"}},
                     {u"start"_s, u"end"_s, u"kind"_s});
    // Neither property is required, so an empty captions object satisfies the schema.
    const JSONValue captions = itemSchema({{"present", "boolean"}, {"look", "string"}}, {});
    return objectSchema({{u"title"_s, leaf("string")},
                         {u"duration"_s, leaf("number")},
                         {u"summary"_s, leaf("string")},
                         {u"hook"_s, leaf("string")},
                         {u"shots"_s, arrayOf(shot)},
                         {u"texts"_s, arrayOf(text)},
                         {u"audio"_s, arrayOf(sound)},
                         {u"captions"_s, captions},
                         {u"transcript"_s, leaf("string")},
                         {u"pacing"_s, leaf("string")},
                         {u"editingNotes"_s, leaf("string")}},
                        {u"duration"_s, u"summary"_s, u"shots"_s});
}

} // namespace

const JSONValue &GeminiClient::schema()
{
    // A function-local static is initialised once, on the first call, even if threads race for it.
    // The returned reference therefore stays valid after the call.
    static const JSONValue built = buildSchema();
    return built;
}
