/*
 * Gives a track its display word, its equality and its JSON form. The three parts that list the
 * fields, equality, encode and decode, must stay in step: a field left out of one is missed by
 * comparisons or lost on a round trip through a document.
 */
#include "model/project/Track.h"

#include "model/text/TextEquality.h"

using namespace Qt::StringLiterals;

// The words also end up in stored data, as the merge builds the names of new tracks from them.
QString trackKindName(TrackKind kind)
{
    switch (kind) {
    case TrackKind::video:
        return QStringLiteral("Video");
    case TrackKind::audio:
        return QStringLiteral("Audio");
    case TrackKind::subtitles:
        return QStringLiteral("Subtitles");
    case TrackKind::text:
        return QStringLiteral("Text");
    }
    // Reached only by a value outside the enum.
    return {};
}

// The merge decides by this whether a side changed a track, so a field missing here would let that
// side's edit go unnoticed. Levels are compared exactly, without tolerance.
bool Track::operator==(const Track &other) const
{
    return id == other.id && kind == other.kind && sameText(name, other.name)
        && isMagnetic == other.isMagnetic && isMuted == other.isMuted && isSolo == other.isSolo
        && volume == other.volume && ducks == other.ducks && clips == other.clips
        && isLocked == other.isLocked && isHidden == other.isHidden && subtitles == other.subtitles
        && opacity == other.opacity;
}

JSONValue JsonCodec<Track>::encode(const Track &track)
{
    JSONValue::Object object {{u"id"_s, toJson(track.id)},         {u"kind"_s, toJson(track.kind)},
                              {u"name"_s, toJson(track.name)},     {u"isMagnetic"_s, track.isMagnetic},
                              {u"isMuted"_s, track.isMuted},       {u"isSolo"_s, track.isSolo},
                              {u"volume"_s, toJson(track.volume)}, {u"ducks"_s, track.ducks},
                              {u"clips"_s, toJson(track.clips)},   {u"isLocked"_s, track.isLocked},
                              {u"isHidden"_s, track.isHidden},     {u"opacity"_s, track.opacity}};
    // The key is left out for a track without subtitles, and decode() then leaves them empty.
    if (track.subtitles)
        object.insert(u"subtitles"_s, toJson(*track.subtitles));
    return object;
}

Track JsonCodec<Track>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    Track track;
    // These four have no fallback; the optional fields below fall back to the values a new Track
    // starts with, so a document lacking them still reads.
    track.id = o.required<QUuid>("id");
    track.kind = o.required<TrackKind>("kind");
    track.name = o.required<QString>("name");
    track.isMagnetic = o.required<bool>("isMagnetic");
    track.isMuted = o.optional<bool>("isMuted", false);
    track.isSolo = o.optional<bool>("isSolo", false);
    track.volume = o.optional<float>("volume", 1.0f);
    track.ducks = o.optional<bool>("ducks", false);
    track.clips = o.optional<ClipList>("clips", {});
    track.isLocked = o.optional<bool>("isLocked", false);
    track.isHidden = o.optional<bool>("isHidden", false);
    track.subtitles = o.optional<SubtitleData>("subtitles");
    // Taken as read, without a clamp; ProjectRanges::hold() brings it into 0 to 1.
    track.opacity = o.optional<double>("opacity", 1.0);
    return track;
}
