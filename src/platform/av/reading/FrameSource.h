#pragma once

// Where the frame compositor gets its pictures: the source frame of a composition video track at a
// composition time. Export asks in time order, still frames at random times and the player in order
// with seeks; all three go through this one interface.
//
// CompositionFrameSource answers from a Composition: the segment of the track holding the time
// names an asset, a stream and a source time, and a warm ExactFrameReader per track decodes it. A
// track whose segment changes to another file opens a reader for it and keeps the previous one
// warm as well, so cutting back and forth between two files does not reopen them. A player asks
// ahead for the cuts coming up (prepare): their readers are opened and decoded to the cut on a
// thread of the source's own, so a cut does not hold up the frames before it.
//
// Threads: a source is used by one thread at a time (the compositor's worker), except prepare,
// which any thread may call. Failure: a file that cannot be opened or decoded gives an Error for
// that request; the next request tries again. A reader that could not be prepared is opened by
// the request, which reports the error.
//
// A source given a shelf (ReaderShelf.h) takes its readers from it where it can, and puts back
// the readers it holds when it goes, so the next source over the same files opens none.

#include "platform/av/composition/Composition.h"
#include "platform/av/pictures/FrameConverter.h"
#include "platform/av/pictures/SourceFrame.h"
#include "platform/av/reading/ExactFrameReader.h"
#include "platform/av/reading/ReaderShelf.h"

#include <QHash>
#include <QThreadPool>

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace av {

class FrameSource
{
public:
    virtual ~FrameSource() = default;

    // The picture of `trackID` at composition time `time`, converted for `range` and reduced to
    // `sizeFor` its stored size (a source may also hand it out as stored); nothing when the track
    // shows nothing then (no such track, a gap, after its end).
    virtual Result<std::optional<SourceFrame>> frame(int32_t trackID, const MediaTime &time,
                                                     DynamicRange range, const PictureSizeFor &sizeFor)
        = 0;

    // The picture of `trackID` at `time` for SDR output written straight into `canvas` (BGRA, rows
    // padded for swscale) when it has the canvas' size: true then. False, leaving the canvas alone,
    // when the picture has another size or needs mapping, or the track shows nothing: ask `frame`.
    // This default never writes.
    virtual Result<bool> frameInto(int32_t trackID, const MediaTime &time, QImage &canvas);

    // What frameIntoPlanes did: wrote the picture, found none (the track shows nothing then, and
    // `placeFor` was not asked), or left the planes alone because the picture must be drawn.
    enum class IntoPlanes { written, nothingShown, refused };

    // The picture of `trackID` at `time` for SDR output written into `planes` (8-bit 4:2:0, see
    // FrameConverter::convertIntoPlanes) at `placeFor` its stored size. Refused, leaving the planes
    // alone, when `placeFor` gives no place or the picture cannot go into the planes unchanged in
    // colour: ask `frame`. This default always refuses.
    virtual Result<IntoPlanes> frameIntoPlanes(int32_t trackID, const MediaTime &time, AVFrame &planes,
                                               const PicturePlaceFor &placeFor);
};

class CompositionFrameSource : public FrameSource
{
public:
    struct Options
    {
        // Decoder threads per reader; 0 lets FFmpeg choose.
        int decoderThreads = 1;
        // Where readers are taken from and put back; none opens and closes them here.
        std::shared_ptr<ReaderShelf> shelf;
    };

    CompositionFrameSource(Composition composition, Options options);
    ~CompositionFrameSource() override;

    // Decoder threads for a reader on this machine: one a core, four at the most. Four decode a
    // picture several times faster than it plays or encodes; FFmpeg's own choice (a thread a core
    // and one more) only adds a picture and a context per thread, about 6 MB at 1080 x 1920, and
    // their set-up when a source opens mid-take.
    static int decoderThreadsHere();

    // Replaces the composition between frames; readers of files still in use stay warm.
    void setComposition(Composition composition);

    // A reduction swscale cannot make gives the picture as stored.
    Result<std::optional<SourceFrame>> frame(int32_t trackID, const MediaTime &time, DynamicRange range,
                                             const PictureSizeFor &sizeFor) override;
    Result<bool> frameInto(int32_t trackID, const MediaTime &time, QImage &canvas) override;
    Result<IntoPlanes> frameIntoPlanes(int32_t trackID, const MediaTime &time, AVFrame &planes,
                                       const PicturePlaceFor &placeFor) override;

    // Prepares, where a video track cuts (to another file, or elsewhere in the same one) or ends
    // within `ahead` after `time`, a reader for each track that cuts there or was not asked for
    // lately (hidden under another layer): a layer shown after a cut then needs no seek. Forgets
    // what was prepared for moments the clock passed. Cheap when there is nothing new to prepare.
    void prepare(const MediaTime &time, const MediaTime &ahead);

private:
    struct Decoder;
    struct Prepared;
    static Result<std::shared_ptr<Decoder>> openDecoder(const CompositionSegment &segment,
                                                        const Options &options);
    // Puts the decoder's reader back on the shelf, when there is one.
    void shelve(Decoder &decoder);
    // The reader prepared for `trackID` shortly before `time` in `segment`'s file, waited for if it
    // is still being prepared; notes that the track was asked for at `time`.
    std::shared_ptr<Decoder> takePrepared(int32_t trackID, const CompositionSegment &segment,
                                          const MediaTime &time);
    QList<MediaTime> cutsWithin(const MediaTime &time, const MediaTime &ahead) const;
    bool isPrepared(int32_t trackID, const MediaTime &at) const;
    void startPreparing(int32_t trackID, const CompositionSegment &segment, const MediaTime &at);
    Result<Decoder *> decoderFor(int32_t trackID, const CompositionSegment &segment, const MediaTime &time);
    // The decoded frame of `trackID` at `time` and its decoder; a null frame when the track shows
    // nothing then.
    Result<std::pair<const AVFrame *, Decoder *>> decoded(int32_t trackID, const MediaTime &time);

    Composition m_composition;
    Options m_options;
    // Per track, the readers of the last two files it showed, the newer first.
    QHash<int32_t, QList<std::shared_ptr<Decoder>>> m_decoders;
    // The readers prepared and the composition time each track was last asked for.
    std::mutex m_preparedLock;
    std::vector<Prepared> m_prepared;
    QHash<int32_t, MediaTime> m_asked;
    // Destroyed first: it waits for the readers being prepared.
    QThreadPool m_preparing;
};

} // namespace av
