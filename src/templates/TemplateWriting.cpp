/*
 * Writes a template as a JSON tree, and that tree as bytes. toJson() has one function per kind of
 * object, each filling a SortedObject, and data() prints the result indented. Unset optional
 * values leave their key out, so reading the output finds them unset again. Keys must be put in
 * ascending order throughout, which a new field has to respect.
 */
#include "Template.h"

#include "model/json/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

// An object whose members are put in ascending key order, so the map takes each one at its end
// instead of searching for its place: that halves the time to build the tree of a large template.
class SortedObject
{
public:
    void put(const QString &key, JSONValue value)
    {
        // The assertion also catches a key put twice, as the last key must be strictly less.
        Q_ASSERT(m_members.isEmpty() || m_members.lastKey() < key);
        m_members.insert(m_members.cend(), key, std::move(value));
    }

    // An unset value adds no key at all, rather than a null.
    template<class T> void putOptional(const QString &key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
    }

    // Moves the members out, so it is the last call on an object.
    JSONValue take() { return std::move(m_members); }

private:
    JSONValue::Object m_members;
};

JSONValue sourceJson(const Template::Source &source)
{
    SortedObject object;
    object.putOptional(u"duration"_s, source.duration);
    object.putOptional(u"title"_s, source.title);
    object.putOptional(u"url"_s, source.url);
    return object.take();
}

JSONValue segmentJson(const Template::Segment &segment)
{
    SortedObject object;
    object.put(u"duration"_s, segment.duration);
    object.put(u"name"_s, segment.name);
    object.putOptional(u"notes"_s, segment.notes);
    object.putOptional(u"start"_s, segment.start);
    return object.take();
}

// A new key goes in at its alphabetical place, not at the end: "size", "start" and "style" are in
// order, as "sta" comes before "sty".
JSONValue textJson(const Template::TextItem &item)
{
    SortedObject object;
    object.putOptional(u"color"_s, item.color);
    object.put(u"duration"_s, item.duration);
    object.putOptional(u"size"_s, item.size);
    object.put(u"start"_s, item.start);
    object.putOptional(u"style"_s, item.style);
    object.put(u"text"_s, item.text);
    object.putOptional(u"uppercase"_s, item.uppercase);
    object.putOptional(u"x"_s, item.x);
    object.putOptional(u"y"_s, item.y);
    return object.take();
}

// An empty list gives an empty array, so "audio", "texts" and "video" are written even when they
// hold nothing.
template<class T> JSONValue arrayOf(const QList<T> &list, JSONValue (*element)(const T &))
{
    JSONValue::Array array;
    array.reserve(list.size());
    for (const T &value : list)
        array.append(element(value));
    return array;
}

} // namespace

JSONValue Template::toJson() const
{
    SortedObject object;
    object.put(u"audio"_s, arrayOf(audio, segmentJson));
    object.putOptional(u"name"_s, name);
    object.putOptional(u"notes"_s, notes);
    // putOptional() would need a value that converts to JSON by itself; a source goes through
    // sourceJson() first.
    if (source)
        object.put(u"source"_s, sourceJson(*source));
    object.put(u"texts"_s, arrayOf(texts, textJson));
    object.put(u"video"_s, arrayOf(video, segmentJson));
    return object.take();
}

Result<QByteArray> Template::data() const
{
    const std::optional<std::string> text = writeJson(toJson(), {.pretty = true, .escapeSlashes = false});
    // JSON has no way to write infinity or not-a-number, so such a value fails the whole template
    // instead of being replaced.
    if (!text)
        return Error {u"The template cannot be written: one of its times or sizes is not a finite number."_s};
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}
