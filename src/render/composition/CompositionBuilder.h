#pragma once

// Builds the composition of a project over its loaded media: one timed composition that the
// preview, export, still frames and the sound of one track for transcription all play.
//
// A build puts every visible video track's clips on a composition video track (placeholders as
// the black filler movie), every clip's sound on a reusable sound lane of its project track, and
// the filler under the whole timeline. The video composition cuts the timeline into stretches at
// clip edges, each with one compositor instruction listing its layers from the top track down to
// the filler; the audio mix gives every lane its volumes: mute, solo, track times clip volume and
// ducking. Every time handed to the composition is whole 1/600 s, negative seconds raised to 0.
//
// Invariants: `videoTrackIDs` has an entry for exactly the visible video tracks with clips;
// `audioTrackIDs` for exactly the clips whose sound was placed. Lanes belong to one project track,
// and `soundLanes` lists them per track.
// A timeline is never longer than `maximumDuration`: beyond it nothing is placed, so a project
// file holding an absurd time cannot stall the build.
// Threads: stateless, main thread; reads no files, only places ranges of already probed assets.
// Failure: missing media, a filler not yet prepared or a refused insertion contribute nothing and
// the build goes on; an empty timeline yields no composition, and each caller says so its own way.

#include "model/json/IDKey.h"
#include "model/project/Project.h"
#include "model/project/TimelineTolerances.h"
#include "render/composition/BuiltComposition.h"
#include "render/composition/ClipCover.h"
#include "render/media/AssetStore.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QUuid>

#include <cstdint>
#include <optional>

struct CompositionBuilder
{
    // The settings of one build. The preview uses no render size (the canvas's own), 30 frames a
    // second, the project's dynamic range and no burned-in captions.
    struct Output
    {
        std::optional<QSizeF> renderSize;
        int frameRate = 30;
        bool hdr = false;
        bool burnCaptions = false;

        bool operator==(const Output &) const = default;
    };

    // Where one source picture goes on the canvas: from its stored pixels to canvas pixels (both
    // origin top-left, y down), and the part of the stored picture to keep.
    struct Placement
    {
        QTransform transform;
        std::optional<QRectF> cropRect;
    };

    // A closed range of timeline seconds during which ducking tracks are lowered.
    struct DuckRange
    {
        double lower = 0;
        double upper = 0;

        bool operator==(const DuckRange &) const = default;
    };

    struct EnvelopePoint
    {
        double time = 0;
        float volume = 0;

        bool operator==(const EnvelopePoint &) const = default;
    };

    static constexpr double maximumDuration = kMaximumTimelineDuration;

    // Nothing when the timeline is empty (no clip of a video or audio track ends after 0).
    static std::optional<BuiltComposition> build(const Project &project, const AssetStore &assets,
                                                 const Output &output);
    // Brings `built`, the preview's build of `was`, up to `now`, whose listed tracks changed the
    // timing or media of their clips and nothing else: on the same ids, their composition tracks
    // are laid again where their clips changed (SpanRelay.h), or whole where that cannot be, and
    // the video composition is cut again there. False, with
    // `built` then unusable, where only a whole build gives what build() would: the timeline's
    // length changed, a track starts or stops drawing pictures or needs another number of sound
    // lanes, or a high-dynamic-range asset is involved. The audio mix is left to the caller.
    static bool retime(BuiltComposition &built, const Project &was, const Project &now,
                       const QList<qsizetype> &tracks, const AssetStore &assets);

    // Video composition, placement and canvas sizes (CompositionVideo.cpp, CompositionPlacement.cpp,
    // CompositionCanvas.cpp).

    // A video composition with the timeline seconds each of its instructions was cut at.
    struct VideoPlan
    {
        av::VideoComposition composition;
        QList<BuiltComposition::Stretch> stretches;
    };

    // The stretches and their layers for the given composition tracks; `end`, the composition's
    // own length, stretches the last instruction when the whole-tick inserts made it longer.
    static VideoPlan videoPlan(const Project &project, const AssetStore &assets,
                               const IDHash<int32_t> &videoTrackIDs, std::optional<int32_t> fillerTrackID,
                               double duration, const Output &output, std::optional<av::MediaTime> end);
    // Cuts the stretches of `built`'s video composition again where they may touch the span from
    // `from` to `to`, the only place where the clip edges of `project`'s visible video tracks differ
    // from those it was cut at; the others are kept as they are. The end is left to reachEnd().
    static void recut(BuiltComposition &built, const Project &project, const AssetStore &assets, double from,
                      double to);
    // Lets the last instruction reach the composition's own end, whatever end it had reached.
    static void reachEnd(BuiltComposition &built);
    // videoPlan()'s composition alone.
    static av::VideoComposition videoComposition(const Project &project, const AssetStore &assets,
                                                 const IDHash<int32_t> &videoTrackIDs,
                                                 std::optional<int32_t> fillerTrackID, double duration,
                                                 const Output &output, std::optional<av::MediaTime> end);
    // The layer `track` draws at `time` on composition track `trackID`: its first clip covering
    // that time, placed on the canvas; nothing where no clip covers it or its media is missing.
    // `cover` is the track's (ClipCover.h).
    static std::optional<av::CompositorInstruction::Layer> layerAt(const Track &track, const ClipCover &cover,
                                                                   int32_t trackID, double time,
                                                                   const AssetStore &assets,
                                                                   const QSizeF &renderSize);
    // Fits the upright picture inside the canvas, then applies the clip's scale, offsets and crop.
    static Placement placement(const LoadedAsset &asset, const ClipTransform &transform,
                               const QSizeF &renderSize);
    // True when a loaded high-dynamic-range asset is used on a video track, hidden ones included.
    static bool isHDR(const Project &project, const AssetStore &assets);
    // The canvas proposed for export: the aspect's shape at the longest side of the sources used on
    // video tracks (at least the default, at most 3840), sides even.
    static QSizeF exportRenderSize(const Project &project, const AssetStore &assets);
    // Portrait 1080 x 1920, landscape 1920 x 1080, square 1080 x 1080, fourFive 1080 x 1350.
    static QSizeF defaultRenderSize(AspectPreset aspect);

    // Audio mix and ducking (CompositionAudioMix.cpp).

    // Nothing when no clip of the map is found in the project.
    static std::optional<av::AudioMix> audioMix(const Project &project, const IDHash<int32_t> &trackIDs);
    // The volumes of one track's sound lanes, in the order audioMix() lists them: the part of the
    // mix that the track's own values decide, given the project's duck ranges (as
    // duckTriggerRanges() gives them: ascending and apart) and solo state.
    static QList<av::AudioMixInputParameters> trackMix(const Track &track, const IDHash<int32_t> &trackIDs,
                                                       const QList<DuckRange> &duckRanges, bool anySolo);
    // Writes the volumes of one clip of `track` onto its lane, as trackMix() writes each.
    static void writeClipMix(av::AudioMixInputParameters &lane, const Track &track, const Clip &clip,
                             const QList<DuckRange> &duckRanges, bool anySolo);
    // Spans of the sounding, non-ducking audio tracks' clips, merged across gaps up to 0.5 s; ascending.
    static QList<DuckRange> duckTriggerRanges(const Project &project);
    // The clip's volume points: its base volume, lowered to a quarter inside the duck ranges with
    // linear 0.25 s ramps into and out of them.
    static QList<EnvelopePoint> envelope(const Clip &clip, float base, const QList<DuckRange> &duckRanges);
};
