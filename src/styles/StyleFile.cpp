/*
 * Converts a StyleFile to JSON text and back: encoded() and decoded() deal with the bytes, and
 * both go through the JsonCodec specialisation, which deals with the object's two keys.
 */
#include "StyleFile.h"

#include "model/Try.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"

using namespace Qt::StringLiterals;

JSONValue JsonCodec<StyleFile>::encode(const StyleFile &file)
{
    JSONValue::Object object {{u"styles"_s, toJson(file.styles)}};
    putOptional(object, u"default"_s, file.defaultID);
    return object;
}

StyleFile JsonCodec<StyleFile>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // The values follow the member order, defaultID before styles. A file without a default is
    // accepted; one without the list of styles is not.
    return StyleFile {o.optional<QUuid>("default"), o.required<QList<CaptionStyle>>("styles")};
}

std::optional<QByteArray> StyleFile::encoded() const
{
    const std::optional<std::string> text = writeJson(toJson(*this), {.pretty = true, .escapeSlashes = true});
    if (!text)
        return std::nullopt;
    return QByteArray::fromStdString(*text);
}

Result<StyleFile> StyleFile::decoded(const QByteArray &bytes)
{
    TRY_LET(const JSONValue tree,
            parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
    return decodeJson<StyleFile>(tree);
}
