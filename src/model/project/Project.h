#pragma once

// A project is one value: the media it knows, its tracks (index 0 is the top layer), its canvas
// and an optional brief. Every container is one of Qt's implicitly shared ones, so copying a
// project for an undo snapshot costs a few reference counts whatever its size; an edit detaches
// only the lists it changes.

#include "model/json/IDKey.h"
#include "model/project/AspectPreset.h"
#include "model/project/MediaAsset.h"
#include "model/project/Track.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

struct Project
{
    IDHash<MediaAsset> assets;
    QList<Track> tracks;
    AspectPreset aspect = AspectPreset::portrait;
    std::optional<QString> brief;

    bool operator==(const Project &other) const;

    // Layout queries (ProjectLayout.cpp). Tracks are scanned top to bottom, each track's clips in
    // array order; the first match wins. Pointers stay valid until the project is next changed.

    struct ClipLocation
    {
        qsizetype track = 0;
        qsizetype clip = 0;
    };

    const Track *track(const QUuid &trackID) const;
    Track *track(const QUuid &trackID);
    std::optional<qsizetype> trackIndex(const QUuid &trackID) const;
    std::optional<ClipLocation> locate(const QUuid &clipID) const;
    QList<Clip> allClips() const;
    QList<Track> videoTracks() const;
    QList<Track> audioTracks() const;
    QList<Track> textTracks() const;
    QList<Track> subtitleTracks() const;
    // Video and audio tracks holding at least one clip, muted and hidden ones included.
    QList<Track> transcribableTracks() const;
    bool hasVideo() const;
    // True when any track holds a clip; asked on every edit, so it copies nothing.
    bool hasClips() const;
    bool anySolo() const;
    // True when `file` is, compared by canonicalPath, the file or the playback file of one of the
    // assets: writing there would destroy what the project is made of.
    bool readsFile(const QUrl &file) const;
    // The latest Track::end() over the video (audio) tracks, hidden and muted ones included.
    double videoDuration() const;
    double audioDuration() const;
    // The track that receives new material of a kind: the preferred one when it is of that kind
    // and unlocked, else the first unlocked track of the kind from the top, else none.
    const Track *preferredTrack(TrackKind kind, const std::optional<QUuid> &preferring = {}) const;

    // Track list changes (TrackList.cpp).

    // "Video 1" (magnetic) above "Audio 1" (free, ducking), each with a new id.
    static QList<Track> defaultTracks();
    // Adds an empty track named after its kind and count unless named; without an index, text and
    // subtitles go to the top, audio to the bottom and video below the last leading video track.
    QUuid addTrack(TrackKind kind, const std::optional<QString> &name = {}, std::optional<qsizetype> at = {});
    // Adds a subtitles track at the top: "Subtitles", then "Subtitles 2" and on, unless named.
    QUuid addSubtitleTrack(const SubtitleData &subtitles, const std::optional<QString> &name = {});
    // Moves a track by an offset, clamped to the list; an unknown id changes nothing.
    void moveTrack(const QUuid &trackID, qsizetype by);
    // Puts a clip on a track, at the nearest free room on a free track (never before 0) or at the
    // insertion index of `at` on a magnetic one, and normalises the track. Returns the clip's own
    // id; nothing, with the project unchanged, for an unknown track. Kind and lock are unchecked.
    // Placing many clips goes through one Placing (Placing.h), which keeps each a local step.
    std::optional<QUuid> place(Clip clip, const QUuid &trackID, double at);

    // Clip editing (ClipEditing.cpp, ClipReplacement.cpp). Every refusal leaves the project as it
    // was. Only removeClip() and split() look at locks; callers that must respect them check first.

    // The outcome of refilling a slot: the remainder placeholder made after it, if any.
    struct Replacement
    {
        bool ok = false;
        std::optional<QUuid> filler;
    };

    struct VisibleClip
    {
        Track track;
        Clip clip;
    };

    // Applies a change to a clip in place, keeps its volume within 0...1.5 and normalises its track.
    // Every single-clip change goes through here. An unknown id changes nothing.
    void updateClip(const QUuid &clipID, const std::function<void(Clip &)> &change);
    // Removes an unlocked track's clip, then keeps audio inside the timeline.
    void removeClip(const QUuid &clipID);
    // Switches a track between free and magnetic (locked or not), then keeps audio in the timeline.
    void setMagnetic(const QUuid &trackID, bool magnetic);
    // Cuts audio clips off before 0 and drops those left shorter than kShortestPiece.
    void clampAudioToTimeline();
    // Splits the clip under `at` on the first unlocked track of: the preferred clip's, the fallback,
    // then the video tracks from the bottom up. Returns the new right-hand piece's id.
    std::optional<QUuid> split(const std::optional<QUuid> &preferring,
                               const std::optional<QUuid> &fallbackTrack, double at);
    // Moves a media clip's source window, keeping its place and length; returns the start used.
    // Placeholders and texts are refused.
    std::optional<double> slipClip(const QUuid &clipID, double toSourceStart);
    // The latest source time a clip may reach: 3600 s for placeholders and texts, 60 s for images,
    // the asset's duration otherwise, and the clip's own sourceEnd when its asset is unknown.
    double maxSourceTime(const Clip &clip) const;
    // Refills a slot with another clip's media, volume and framing (the source stays). With
    // `fillingRemainder`, what the new media leaves of the slot becomes a placeholder after it.
    // Nothing for a placeholder or text as the source, or a text or unknown slot.
    std::optional<Replacement> replaceClip(const QUuid &slotID, const Clip &withClip, bool fillingRemainder);
    // Refills a slot with an asset from its start, with the identity framing and the slot's volume.
    std::optional<Replacement> replaceClipReturningFiller(const QUuid &slotID, const MediaAsset &with,
                                                          bool fillingRemainder);
    // The clip seen at a time: from the top, the first visible video track's covering clip that is a
    // placeholder or lies on an opaque track, else the first covering clip found.
    std::optional<VisibleClip> topVideoClip(double time) const;

    // Splits the clip under `at` on that track alone, locked or not; none when no clip there leaves
    // both pieces at least 0.1 s long. Returns the new right-hand piece's id.
    std::optional<QUuid> splitClip(qsizetype trackIndex, double at);

private:
    Replacement swap(const QUuid &slotID, const QUuid &assetID, double sourceStart, double available,
                     std::optional<float> volume, const ClipTransform &transform, bool fill);
};

// The asset map is always written empty: documents carry their media as separate references, and
// the map in a file that is read must be well formed but is otherwise ignored by the readers.
template<> struct JsonCodec<Project>
{
    static JSONValue encode(const Project &project);
    static Project decode(const JSONValue &value);
};
