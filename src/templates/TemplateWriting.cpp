#include "Template.h"

#include "model/JsonCodec.h"
#include "model/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

JSONValue sourceJson(const Template::Source &source)
{
    JSONValue::Object object;
    putOptional(object, u"url"_s, source.url);
    putOptional(object, u"title"_s, source.title);
    putOptional(object, u"duration"_s, source.duration);
    return object;
}

JSONValue segmentJson(const Template::Segment &segment)
{
    JSONValue::Object object{{u"name"_s, segment.name}, {u"duration"_s, segment.duration}};
    putOptional(object, u"start"_s, segment.start);
    putOptional(object, u"notes"_s, segment.notes);
    return object;
}

JSONValue textJson(const Template::TextItem &item)
{
    JSONValue::Object object {
        {u"text"_s, item.text}, {u"start"_s, item.start}, {u"duration"_s, item.duration}};
    putOptional(object, u"style"_s, item.style);
    putOptional(object, u"x"_s, item.x);
    putOptional(object, u"y"_s, item.y);
    putOptional(object, u"size"_s, item.size);
    putOptional(object, u"color"_s, item.color);
    putOptional(object, u"uppercase"_s, item.uppercase);
    return object;
}

template<class T>
JSONValue arrayOf(const QList<T> &list, JSONValue (*element)(const T &))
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
    JSONValue::Object object{{u"video"_s, arrayOf(video, segmentJson)},
                              {u"audio"_s, arrayOf(audio, segmentJson)},
                              {u"texts"_s, arrayOf(texts, textJson)}};
    putOptional(object, u"name"_s, name);
    putOptional(object, u"notes"_s, notes);
    if (source)
        object.insert(u"source"_s, sourceJson(*source));
    return object;
}

Result<QByteArray> Template::data() const
{
    const std::optional<std::string> text = writeJson(toJson(), {.pretty = true, .escapeSlashes = false});
    if (!text)
        return Error {u"The template cannot be written: one of its times or sizes is not a finite number."_s};
    return QByteArray(text->data(), static_cast<qsizetype>(text->size()));
}
