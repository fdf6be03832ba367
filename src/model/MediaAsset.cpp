/*
 * Compares media assets and converts them to and from JSON; reading needs all six keys, so an
 * asset lacking one is refused.
 */
#include "MediaAsset.h"

#include "TextEquality.h"

bool MediaAsset::operator==(const MediaAsset &other) const
{
    // The name is compared with sameText, not with QString's own operator.
    return id == other.id && url == other.url && playbackURL == other.playbackURL && kind == other.kind
        && duration == other.duration && sameText(displayName, other.displayName);
}

JSONValue JsonCodec<MediaAsset>::encode(const MediaAsset &asset)
{
    return JSONValue::Object{{"id", toJson(asset.id)},
                             {"url", toJson(asset.url)},
                             {"playbackURL", toJson(asset.playbackURL)},
                             {"kind", toJson(asset.kind)},
                             {"duration", asset.duration},
                             {"displayName", toJson(asset.displayName)}};
}

MediaAsset JsonCodec<MediaAsset>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    // The values are matched to the members by position, so their order must follow the
    // declaration order in MediaAsset.
    return {o.required<QUuid>("id"),         o.required<QUrl>("url"),
            o.required<QUrl>("playbackURL"), o.required<MediaKind>("kind"),
            o.required<double>("duration"),  o.required<QString>("displayName")};
}
