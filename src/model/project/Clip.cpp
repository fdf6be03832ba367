/*
 * Compares clips field by field and carries them to and from JSON. encode() and decode() name the
 * same ten keys, so a field added to Clip has to be added to both, and to the comparison, or it is
 * lost on saving or goes unnoticed as a change.
 */
#include "model/project/Clip.h"

#include "model/text/TextEquality.h"

using namespace Qt::StringLiterals;

bool Clip::operator==(const Clip &other) const
{
    // Times and volume are compared exactly, without a tolerance, so a clip moved by the smallest
    // step counts as changed.
    return id == other.id && assetID == other.assetID && timelineStart == other.timelineStart
        && sourceStart == other.sourceStart && sourceEnd == other.sourceEnd && volume == other.volume
        && transform == other.transform && sameText(placeholderName, other.placeholderName)
        && sameText(placeholderNote, other.placeholderNote) && text == other.text;
}

JSONValue JsonCodec<Clip>::encode(const Clip &clip)
{
    JSONValue::Object object {{u"id"_s, toJson(clip.id)},
                              {u"assetID"_s, toJson(clip.assetID)},
                              {u"timelineStart"_s, clip.timelineStart},
                              {u"sourceStart"_s, clip.sourceStart},
                              {u"sourceEnd"_s, clip.sourceEnd},
                              {u"volume"_s, toJson(clip.volume)},
                              {u"transform"_s, toJson(clip.transform)}};
    putOptional(object, u"placeholderName"_s, clip.placeholderName);
    putOptional(object, u"placeholderNote"_s, clip.placeholderNote);
    putOptional(object, u"text"_s, clip.text);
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
    // A missing volume or transform reads as full level and unchanged framing, the same values a
    // new Clip starts with.
    clip.volume = o.optional<float>("volume", 1.0f);
    clip.transform = o.optional<ClipTransform>("transform", ClipTransform {});
    clip.placeholderName = o.optional<QString>("placeholderName");
    clip.placeholderNote = o.optional<QString>("placeholderNote");
    clip.text = o.optional<TextOverlay>("text");
    return clip;
}
