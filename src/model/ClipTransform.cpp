/*
 * Carries a clip's scale, offsets and crops to and from JSON, all seven of them required on
 * reading.
 */
#include "ClipTransform.h"

JSONValue JsonCodec<ClipTransform>::encode(const ClipTransform &t)
{
    return JSONValue::Object{{"scale", t.scale},       {"offsetX", t.offsetX},     {"offsetY", t.offsetY},
                             {"cropLeft", t.cropLeft}, {"cropRight", t.cropRight}, {"cropTop", t.cropTop},
                             {"cropBottom", t.cropBottom}};
}

ClipTransform JsonCodec<ClipTransform>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // Filled by position, and all are doubles: reordering the struct's fields without this list
    // would swap values with no compile error.
    return {o.required<double>("scale"),     o.required<double>("offsetX"),  o.required<double>("offsetY"),
            o.required<double>("cropLeft"),  o.required<double>("cropRight"), o.required<double>("cropTop"),
            o.required<double>("cropBottom")};
}
