/*
 * Carries a clip's framing to and from JSON; the values pass through as they are, and clamp() is
 * not called here.
 */
#include "model/project/ClipTransform.h"

using namespace Qt::StringLiterals;

JSONValue JsonCodec<ClipTransform>::encode(const ClipTransform &t)
{
    return JSONValue::Object {{u"scale"_s, t.scale},          {u"offsetX"_s, t.offsetX},
                              {u"offsetY"_s, t.offsetY},      {u"cropLeft"_s, t.cropLeft},
                              {u"cropRight"_s, t.cropRight},  {u"cropTop"_s, t.cropTop},
                              {u"cropBottom"_s, t.cropBottom}};
}

ClipTransform JsonCodec<ClipTransform>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // Filled by position, so the order has to follow the fields' declaration. All seven are
    // doubles, so a swapped pair would still compile.
    return {o.required<double>("scale"),     o.required<double>("offsetX"),   o.required<double>("offsetY"),
            o.required<double>("cropLeft"),  o.required<double>("cropRight"), o.required<double>("cropTop"),
            o.required<double>("cropBottom")};
}
