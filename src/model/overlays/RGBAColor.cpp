/*
 * Hashes colours and converts them to and from JSON, handling the components one by one without
 * checking their range.
 */
#include "model/overlays/RGBAColor.h"

#include "model/json/NumberHash.h"

using namespace Qt::StringLiterals;

size_t qHash(const RGBAColor &color, size_t seed)
{
    // The seed is chained through the components, so their order counts as well as their values.
    for (double component : {color.red, color.green, color.blue, color.alpha})
        seed = numberHash(component, seed);
    return seed;
}

JSONValue JsonCodec<RGBAColor>::encode(const RGBAColor &color)
{
    return JSONValue::Object {
        {u"red"_s, color.red}, {u"green"_s, color.green}, {u"blue"_s, color.blue}, {u"alpha"_s, color.alpha}};
}

RGBAColor JsonCodec<RGBAColor>::decode(const JSONValue &value)
{
    // All four components are required; alpha has no fallback here.
    const JsonObjectReader object(value);
    return {object.required<double>("red"), object.required<double>("green"), object.required<double>("blue"),
            object.required<double>("alpha")};
}
