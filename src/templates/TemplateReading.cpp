#include "Template.h"

#include "model/JsonReader.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Kind = TemplateReadError::Kind;

// Thrown inside the reader only, and only on failure; fromJson() hands the error out as a value.
// Each level puts its key in front of the path on the way out, so a read that succeeds builds no
// path at all.
struct ReadFailure
{
    TemplateReadError error;
};

QString foundWord(const JSONValue &value)
{
    switch (value.kind()) {
    case JSONValue::Kind::boolean:
        return *value.boolean() ? u"true"_s : u"false"_s;
    case JSONValue::Kind::number:
        return u"a number"_s;
    case JSONValue::Kind::string:
        return u"text"_s;
    case JSONValue::Kind::array:
        return u"a list"_s;
    case JSONValue::Kind::object:
        return u"an object"_s;
    case JSONValue::Kind::null:
        break;
    }
    return u"null"_s;
}

// `expected` names the kind of value that was wanted: "text", "a number".
[[noreturn]] void failType(const QString &expected, const JSONValue &value)
{
    const Kind kind = value.isNull() ? Kind::nullValue : Kind::wrongType;
    throw ReadFailure{{kind, {}, u"Expected %1 but found %2."_s.arg(expected, foundWord(value))}};
}

QString textOf(const JSONValue &value)
{
    if (const QString *text = value.string())
        return *text;
    failType(u"text"_s, value);
}

double numberOf(const JSONValue &value)
{
    if (const double *number = value.number())
        return *number;
    failType(u"a number"_s, value);
}

bool booleanOf(const JSONValue &value)
{
    if (const bool *boolean = value.boolean())
        return *boolean;
    failType(u"true or false"_s, value);
}

const JSONValue::Object &membersOf(const JSONValue &value)
{
    if (const JSONValue::Object *members = value.members())
        return *members;
    failType(u"an object"_s, value);
}

// Runs `read` on the value under a key or index, which a failure inside gets in front of its path.
template<class Read>
auto within(const QString &component, Read &&read)
{
    try {
        return read();
    } catch (ReadFailure &failure) {
        failure.error.path.prepend(component);
        throw;
    }
}

// The keys of one object, matched exactly. A key holding null counts as absent where it is
// optional and is a null-value failure where it is required.
class Fields
{
public:
    explicit Fields(const JSONValue &value)
        : m_object(membersOf(value))
    {
    }

    QString requiredText(const QString &key) const
    {
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd())
            throw ReadFailure{{Kind::missingKey, {}, key}};
        return within(key, [&] { return textOf(*found); });
    }

    template<class Read>
    auto optional(const QString &key, Read read) const -> std::optional<decltype(read(JSONValue()))>
    {
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd() || found->isNull())
            return std::nullopt;
        return within(key, [&] { return read(*found); });
    }

    // Absent or null means an empty list.
    template<class Read>
    auto list(const QString &key, Read readElement) const -> QList<decltype(readElement(JSONValue()))>
    {
        QList<decltype(readElement(JSONValue()))> list;
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd() || found->isNull())
            return list;
        within(key, [&] {
            const JSONValue::Array *elements = found->elements();
            if (!elements)
                failType(u"a list"_s, *found);
            list.reserve(elements->size());
            for (qsizetype i = 0; i < elements->size(); ++i) {
                try {
                    list.append(readElement(elements->at(i)));
                } catch (ReadFailure &failure) {
                    failure.error.path.prepend(u"[%1]"_s.arg(i));
                    throw;
                }
            }
        });
        return list;
    }

    // "duration", or without it "end" less the start; `title` names the slot or text that has
    // neither.
    double duration(double start, const QString &title) const
    {
        if (const std::optional<double> duration = optional(u"duration"_s, numberOf))
            return *duration;
        if (const std::optional<double> end = optional(u"end"_s, numberOf))
            return *end - start;
        const QString missing = u"\"%1\" needs a duration (or an end)."_s.arg(title);
        throw ReadFailure{{Kind::damagedData, {u"duration"_s}, missing}};
    }

private:
    const JSONValue::Object &m_object;
};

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
    if (!segment.notes)
        segment.notes = fields.optional(u"description"_s, textOf);
    segment.duration = fields.duration(segment.start.value_or(0), segment.name);
    return segment;
}

Template::TextItem readText(const JSONValue &value)
{
    const Fields fields(value);
    Template::TextItem item;
    item.text = fields.requiredText(u"text"_s);
    item.start = fields.optional(u"start"_s, numberOf).value_or(0);
    item.duration = fields.duration(item.start, item.text);
    item.style = fields.optional(u"style"_s, textOf);
    item.x = fields.optional(u"x"_s, numberOf);
    item.y = fields.optional(u"y"_s, numberOf);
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
    if (!tree)
        return TemplateReadError{Kind::damagedData, {}, tree.error().message};
    return fromJson(*tree);
}

Result<Template, TemplateReadError> Template::fromJson(const JSONValue &tree)
{
    try {
        return readTemplate(tree);
    } catch (ReadFailure &failure) {
        return std::move(failure.error);
    }
}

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
