/*
 * Turns a caption placement to and from JSON, writing verticalOffset and asking for it as required
 * even when the position does not use it.
 */
#include "model/overlays/CaptionPlacement.h"

using namespace Qt::StringLiterals;

JSONValue JsonCodec<CaptionPlacement>::encode(const CaptionPlacement &placement)
{
    return JSONValue::Object {{u"position"_s, toJson(placement.position)},
                              {u"verticalOffset"_s, placement.verticalOffset}};
}

CaptionPlacement JsonCodec<CaptionPlacement>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    return {o.required<CaptionPosition>("position"), o.required<double>("verticalOffset")};
}
