/*
 * Carries a caption placement to and from JSON under two required keys; decode fills the fields by
 * position, in the order listed.
 */
#include "CaptionPlacement.h"

JSONValue JsonCodec<CaptionPlacement>::encode(const CaptionPlacement &placement)
{
    return JSONValue::Object{{"position", toJson(placement.position)},
                             {"verticalOffset", placement.verticalOffset}};
}

CaptionPlacement JsonCodec<CaptionPlacement>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    return {o.required<CaptionPosition>("position"), o.required<double>("verticalOffset")};
}
