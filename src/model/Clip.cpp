/*
 * Compares clips and carries them to and from JSON. A new field has to be added to the comparison,
 * encode and decode alike, under the same key in the last two, or it is lost on the way.
 */
#include "Clip.h"

#include "TextEquality.h"

bool Clip::operator==(const Clip &other) const
{
    // ChunkedList's difference() relies on this operator for a list of clips: a field left out
    // here would let a changed clip pass as the same.
    return id == other.id && assetID == other.assetID && timelineStart == other.timelineStart
        && sourceStart == other.sourceStart && sourceEnd == other.sourceEnd && volume == other.volume
        && transform == other.transform && sameText(placeholderName, other.placeholderName)
        && sameText(placeholderNote, other.placeholderNote) && text == other.text;
}

JSONValue JsonCodec<Clip>::encode(const Clip &clip)
{
    JSONValue::Object object{{"id", toJson(clip.id)},
                             {"assetID", toJson(clip.assetID)},
                             {"timelineStart", clip.timelineStart},
                             {"sourceStart", clip.sourceStart},
                             {"sourceEnd", clip.sourceEnd},
                             {"volume", toJson(clip.volume)},
                             {"transform", toJson(clip.transform)}};
    // These three are std::optional in the clip, unlike the fields above, which always have a
    // value to write.
    putOptional(object, "placeholderName", clip.placeholderName);
    putOptional(object, "placeholderNote", clip.placeholderNote);
    putOptional(object, "text", clip.text);
    return object;
}

Clip JsonCodec<Clip>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    Clip clip;
    clip.id = o.required<QUuid>("id");
    clip.assetID = o.required<QUuid>("assetID");
    clip.timelineStart = o.required<double>("timelineStart");
    clip.sourceStart = o.required<double>("sourceStart");
    clip.sourceEnd = o.required<double>("sourceEnd");
    // Volume falls back to 1.0 and the transform to a default one, while the ids and the three
    // times are required.
    clip.volume = o.optional<float>("volume", 1.0f);
    clip.transform = o.optional<ClipTransform>("transform", ClipTransform{});
    clip.placeholderName = o.optional<QString>("placeholderName");
    clip.placeholderNote = o.optional<QString>("placeholderNote");
    clip.text = o.optional<TextOverlay>("text");
    return clip;
}
