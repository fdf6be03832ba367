/*
 * Hashes colours and converts them to and from JSON, with all four components required.
 */
#include "RGBAColor.h"

#include "NumberHash.h"

size_t qHash(const RGBAColor &color, size_t seed)
{
    // Each result seeds the next step, so the hash depends on the components' order.
    for (double component : {color.red, color.green, color.blue, color.alpha})
        seed = numberHash(component, seed);
    return seed;
}

JSONValue JsonCodec<RGBAColor>::encode(const RGBAColor &color)
{
    return JSONValue::Object{
        {"red", color.red}, {"green", color.green}, {"blue", color.blue}, {"alpha", color.alpha}};
}

RGBAColor JsonCodec<RGBAColor>::decode(const JSONValue &value)
{
    const JsonObjectReader object(value);
    // Matched to the members by position.
    return {object.required<double>("red"), object.required<double>("green"), object.required<double>("blue"),
            object.required<double>("alpha")};
}
