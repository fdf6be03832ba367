#include "CaptionPlacement.h"

nlohmann::json JsonCodec<CaptionPlacement>::encode(const CaptionPlacement &placement)
{
    return {{"position", toJson(placement.position)}, {"verticalOffset", placement.verticalOffset}};
}

CaptionPlacement JsonCodec<CaptionPlacement>::decode(const nlohmann::json &value)
{
    const JsonObjectReader o(value);
    return {o.required<CaptionPosition>("position"), o.required<double>("verticalOffset")};
}
