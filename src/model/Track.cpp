/*
 * Names track kinds, compares tracks and converts them to and from JSON. Encoding writes the plain
 * settings and the clips in one object and adds the subtitles separately, as they are optional.
 * Decoding insists on the keys that identify a track and fills in defaults for the rest.
 */
#include "Track.h"

#include "TextEquality.h"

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
    // Reached only for a value outside the enumerators, which gets an empty name. With no default
    // case, compilers can warn when a new kind is not handled.
    return {};
}

bool Track::operator==(const Track &other) const
{
    // A new member of Track must be added here as well as to encode and decode, or a change to it
    // goes unnoticed by comparisons.
    return id == other.id && kind == other.kind && sameText(name, other.name) && isMagnetic == other.isMagnetic
        && isMuted == other.isMuted && isSolo == other.isSolo && volume == other.volume && ducks == other.ducks
        && clips == other.clips && isLocked == other.isLocked && isHidden == other.isHidden
        && subtitles == other.subtitles && opacity == other.opacity;
}

JSONValue JsonCodec<Track>::encode(const Track &track)
{
    JSONValue::Object object{{"id", toJson(track.id)},
                             {"kind", toJson(track.kind)},
                             {"name", toJson(track.name)},
                             {"isMagnetic", track.isMagnetic},
                             {"isMuted", track.isMuted},
                             {"isSolo", track.isSolo},
                             {"volume", toJson(track.volume)},
                             {"ducks", track.ducks},
                             {"clips", toJson(track.clips)},
                             {"isLocked", track.isLocked},
                             {"isHidden", track.isHidden},
                             {"opacity", track.opacity}};
    putOptional(object, "subtitles", track.subtitles);
    return object;
}

Track JsonCodec<Track>::decode(const JSONValue &value)
{
    const JsonObjectReader o(value);
    Track track;
    track.id = o.required<QUuid>("id");
    track.kind = o.required<TrackKind>("kind");
    track.name = o.required<QString>("name");
    // The last of the four required keys; a track without it is refused, not given a default.
    track.isMagnetic = o.required<bool>("isMagnetic");
    track.isMuted = o.optional<bool>("isMuted", false);
    track.isSolo = o.optional<bool>("isSolo", false);
    // A track without this key plays at factor 1, not silently at 0; opacity below likewise
    // defaults to 1.
    track.volume = o.optional<float>("volume", 1.0f);
    track.ducks = o.optional<bool>("ducks", false);
    // A track without clips in the file is read as an empty track.
    track.clips = o.optional<QList<Clip>>("clips", {});
    track.isLocked = o.optional<bool>("isLocked", false);
    track.isHidden = o.optional<bool>("isHidden", false);
    track.subtitles = o.optional<SubtitleData>("subtitles");
    track.opacity = o.optional<double>("opacity", 1.0);
    return track;
}
