/*
 * Reads a template from JSON bytes or from a tree already parsed. read() parses and hands over to
 * fromJson(), which runs the nested readers for the template, its segments and its texts. The
 * readers report a fault by throwing ReadFailure, and fromJson() turns that into the returned
 * error, so callers see a result instead of the exception. Ranges are not checked here; validate()
 * does that.
 */
#include "JsonFields.h"
#include "Template.h"

#include "model/json/JsonReader.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using namespace JsonFields;

// "duration", or without it "end" less the start; `title` names the slot or text that has
// neither.
double duration(const Fields &fields, double start, const QString &title)
{
    // "duration" wins when both keys are present. With start 2 and end 5 the result is 3; an end
    // before the start gives a negative length, which validate() refuses.
    if (const std::optional<double> duration = fields.optional(u"duration"_s, numberOf))
        return *duration;
    if (const std::optional<double> end = fields.optional(u"end"_s, numberOf))
        return *end - start;
    const QString missing = u"\"%1\" needs a duration (or an end)."_s.arg(title);
    throw ReadFailure {{Kind::damagedData, {u"duration"_s}, missing}};
}

Template::Source readSource(const JSONValue &value)
{
    const Fields fields(value);
    return {fields.optional(u"url"_s, textOf), fields.optional(u"title"_s, textOf),
            fields.optional(u"duration"_s, numberOf)};
}

Template::Segment readSegment(const JSONValue &value)
{
    const Fields fields(value);
    Template::Segment segment;
    segment.name = fields.requiredText(u"name"_s);
    segment.start = fields.optional(u"start"_s, numberOf);
    segment.notes = fields.optional(u"notes"_s, textOf);
    // "description" is accepted as another name for "notes", and is looked at when "notes" gave
    // nothing.
    if (!segment.notes)
        segment.notes = fields.optional(u"description"_s, textOf);
    // A missing start counts as 0 for this sum but stays unset in the segment, so an "end" of 4
    // alone gives 4 seconds.
    segment.duration = duration(fields, segment.start.value_or(0), segment.name);
    return segment;
}

Template::TextItem readText(const JSONValue &value)
{
    const Fields fields(value);
    Template::TextItem item;
    item.text = fields.requiredText(u"text"_s);
    // Unlike a segment's, a text's start is never unset: without the key it is 0.
    item.start = fields.optional(u"start"_s, numberOf).value_or(0);
    item.duration = duration(fields, item.start, item.text);
    item.style = fields.optional(u"style"_s, textOf);
    item.x = fields.optional(u"x"_s, numberOf);
    item.y = fields.optional(u"y"_s, numberOf);
    // A numeric "y" beats the "position" word. An unknown word is no error and leaves y unset.
    if (!item.y) {
        if (const std::optional<QString> position = fields.optional(u"position"_s, textOf))
            item.y = Template::yForPosition(*position);
    }
    item.size = fields.optional(u"size"_s, numberOf);
    item.color = fields.optional(u"color"_s, textOf);
    item.uppercase = fields.optional(u"uppercase"_s, booleanOf);
    return item;
}

Template readTemplate(const JSONValue &tree)
{
    const Fields fields(tree);
    Template result;
    result.name = fields.optional(u"name"_s, textOf);
    result.notes = fields.optional(u"notes"_s, textOf);
    result.source = fields.optional(u"source"_s, readSource);
    result.video = fields.list(u"video"_s, readSegment);
    result.audio = fields.list(u"audio"_s, readSegment);
    result.texts = fields.list(u"texts"_s, readText);
    return result;
}

} // namespace

Result<Template, TemplateReadError> Template::read(std::string_view bytes)
{
    Result<JSONValue> tree = parseJson(bytes);
    // A parse failure concerns the whole input, so its path is empty.
    if (!tree)
        return TemplateReadError {Kind::damagedData, {}, tree.error().message};
    return fromJson(*tree);
}

Result<Template, TemplateReadError> Template::fromJson(const JSONValue &tree)
{
    try {
        return readTemplate(tree);
    } catch (ReadFailure &failure) {
        // The failure is caught by reference and not used again, so its error can be moved out.
        return std::move(failure.error);
    }
}

// Gives the height as a fraction of the frame, in any letter case: "Bottom" gives 0.78.
std::optional<double> Template::yForPosition(const QString &word)
{
    const QString lowered = word.toLower();
    if (lowered == u"top"_s)
        return 0.2;
    if (lowered == u"middle"_s || lowered == u"center"_s || lowered == u"centre"_s)
        return 0.5;
    if (lowered == u"bottom"_s)
        return 0.78;
    return std::nullopt;
}
