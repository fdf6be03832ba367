/*
 * Compares media assets and carries them to JSON objects and back, under the same six keys in both
 * directions.
 */
#include "model/project/MediaAsset.h"

#include "model/text/TextEquality.h"

using namespace Qt::StringLiterals;

bool MediaAsset::operator==(const MediaAsset &other) const
{
    return id == other.id && url == other.url && playbackURL == other.playbackURL && kind == other.kind
        && duration == other.duration && sameText(displayName, other.displayName);
}

JSONValue JsonCodec<MediaAsset>::encode(const MediaAsset &asset)
{
    return JSONValue::Object {{u"id"_s, toJson(asset.id)},
                              {u"url"_s, toJson(asset.url)},
                              {u"playbackURL"_s, toJson(asset.playbackURL)},
                              {u"kind"_s, toJson(asset.kind)},
                              {u"duration"_s, asset.duration},
                              {u"displayName"_s, toJson(asset.displayName)}};
}

MediaAsset JsonCodec<MediaAsset>::decode(const JSONValue &value)
{
    // The values fill the struct by position, so they must stay in the order its fields are
    // declared. `url` and `playbackURL` are both QUrl: swapped here, they would still compile and
    // exchange the two files.
    const JsonObjectReader o(value);
    return {o.required<QUuid>("id"),         o.required<QUrl>("url"),
            o.required<QUrl>("playbackURL"), o.required<MediaKind>("kind"),
            o.required<double>("duration"),  o.required<QString>("displayName")};
}
