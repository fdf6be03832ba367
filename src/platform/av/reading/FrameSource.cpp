/*
 * Turns a track and a composition time into a picture. The three kinds of frame request go through
 * decoded, which maps the time into the segment's source and gets a decoder from decoderFor: one
 * prepared for a recent cut, else one already open for the track, else one from the shelf or the
 * file. Ahead of the clock, prepare looks for coming cuts and starts pool tasks, whose futures
 * wait in m_prepared until takePrepared collects them. m_preparedLock guards m_prepared, m_asked
 * and the replacement of m_composition; m_decoders has no lock and belongs to the requesting
 * thread.
 */
#include "platform/av/reading/FrameSource.h"

#include "model/Try.h"

#include <QThread>

#include <algorithm>

namespace av {

// An open reader with what is needed to convert its pictures. It serves one stream of one file, so
// path and streamIndex decide whether it fits a segment.
struct CompositionFrameSource::Decoder
{
    QString path;
    int streamIndex = -1;
    ColorTransfer transfer = ColorTransfer::unspecified;
    // The file as the reader opened it; nothing when it could not be read then.
    std::optional<FileStamp> stamp;
    std::unique_ptr<ExactFrameReader> reader;
    FrameConverter converter;
    // The last picture handed out, so a repeated frame is not converted again.
    std::optional<SourceFrame> last;
    // The range and wanted size that last was made for. A request that differs in either must
    // convert again, even for the same source frame.
    DynamicRange lastRange = DynamicRange::sdr;
    QSize lastWanted;
};

// A reader being prepared for `trackID` at composition time `at`, decoded to the picture shown
// then; null when the file could not be opened or decoded there, empty once taken.
struct CompositionFrameSource::Prepared
{
    int32_t trackID = 0;
    MediaTime at;
    QString path;
    std::shared_future<std::shared_ptr<Decoder>> decoder;
};

namespace {

// A track asked for this recently before the clock counts as shown.
const MediaTime kRecent(1, 10);
// A reader prepared for a moment serves requests this long after it, decoding on.
const MediaTime kPreparedReach(1, 1);

// Whether `next` goes on where `previous` stops in the same file: no cut, the warm reader decodes on.
// A gap on either side is a cut: the layer appears or goes.
bool continues(const CompositionSegment &previous, const CompositionSegment &next)
{
    // Paths are compared, not asset objects, so two assets over one file can still run on. Source
    // 0 to 2 s followed by source from 2 s continues; followed by source from 5 s it is a cut.
    return !previous.isEmpty() && !next.isEmpty() && previous.asset->path() == next.asset->path()
        && previous.streamIndex == next.streamIndex && previous.source.end() == next.source.start;
}

} // namespace

CompositionFrameSource::CompositionFrameSource(Composition composition, Options options)
    : m_composition(std::move(composition))
    , m_options(options)
{
    // Two readers at most are opened at once; further cuts queue. A request that needs a queued
    // one waits for its turn as well.
    m_preparing.setMaxThreadCount(2);
}

CompositionFrameSource::~CompositionFrameSource()
{
    for (const QList<std::shared_ptr<Decoder>> &decoders : std::as_const(m_decoders))
        for (const std::shared_ptr<Decoder> &decoder : decoders)
            shelve(*decoder);
}

void CompositionFrameSource::shelve(Decoder &decoder)
{
    // Moves the reader out, so the decoder is of no more use and callers drop it afterwards.
    // Without a stamp nobody could tell later whether the file had changed, so such a reader is
    // not shelved.
    if (m_options.shelf && decoder.stamp && decoder.reader)
        m_options.shelf->put({{decoder.path, decoder.streamIndex, m_options.decoderThreads},
                              *decoder.stamp,
                              std::move(decoder.reader)});
}

void CompositionFrameSource::setComposition(Composition composition)
{
    // The lock keeps a prepare on another thread from walking the tracks while they are replaced.
    // Readers in m_decoders stay, as they are matched by path and stream; prepared ones go, since
    // their cut times belong to the old composition. Tasks already running hold copies of their
    // segment and finish unheeded.
    const std::lock_guard hold(m_preparedLock);
    m_composition = std::move(composition);
    m_prepared.clear();
}

// Static because it runs on pool threads as well as the requesting one, possibly at the same time:
// it may use its arguments but no member of the source.
Result<std::shared_ptr<CompositionFrameSource::Decoder>>
CompositionFrameSource::openDecoder(const CompositionSegment &segment, const Options &options)
{
    const AssetTrack *track = nullptr;
    for (const AssetTrack &candidate : segment.asset->tracks())
        if (candidate.streamIndex == segment.streamIndex)
            track = &candidate;
    if (!track)
        return fileError(QStringLiteral("read"), segment.asset->path(), AVERROR_STREAM_NOT_FOUND);
    auto decoder = std::make_shared<Decoder>();
    decoder->path = segment.asset->path();
    decoder->streamIndex = segment.streamIndex;
    decoder->transfer = track->transfer;
    const ReaderShelf::Key key {decoder->path, segment.streamIndex, options.decoderThreads};
    if (std::optional<ReaderShelf::Shelved> shelved
        = options.shelf ? options.shelf->take(key) : std::nullopt) {
        // The stamp stays the one noted when the reader first opened the file. A fresh stamp here
        // would hide a change made since then.
        decoder->stamp = shelved->stamp;
        decoder->reader = std::move(shelved->reader);
        return decoder;
    }
    // Noted before the file opens, for a reader that goes back on the shelf: a change made while
    // it opens makes the reader stale, never the change unseen.
    if (options.shelf)
        decoder->stamp = FileStamp::of(decoder->path);
    ExactFrameReader::Options readerOptions;
    readerOptions.threads = options.decoderThreads;
    TRY_LET(decoder->reader, ExactFrameReader::open(*segment.asset, *track, readerOptions));
    return decoder;
}

Result<CompositionFrameSource::Decoder *>
CompositionFrameSource::decoderFor(int32_t trackID, const CompositionSegment &segment, const MediaTime &time)
{
    QList<std::shared_ptr<Decoder>> &decoders = m_decoders[trackID];
    // Asked before the open readers are searched: after a cut within one file the old reader would
    // match too, but stands at the wrong place and would have to seek.
    std::shared_ptr<Decoder> decoder = takePrepared(trackID, segment, time);
    if (!decoder) {
        for (qsizetype i = 0; i < decoders.size(); ++i) {
            if (decoders[i]->path == segment.asset->path()
                && decoders[i]->streamIndex == segment.streamIndex) {
                // Keeps the list in order of use, so the reader dropped below is the one unused
                // for longest.
                decoders.move(i, 0);
                return decoders.first().get();
            }
        }
        TRY_LET(decoder, openDecoder(segment, m_options));
    }
    // With b and a open, in that order, adding c gives c, b, a, and a goes to the shelf. The
    // returned pointer is owned by this list and holds only while its entry stays there.
    decoders.prepend(decoder);
    while (decoders.size() > 2)
        shelve(*decoders.takeLast());
    return decoder.get();
}

std::shared_ptr<CompositionFrameSource::Decoder>
CompositionFrameSource::takePrepared(int32_t trackID, const CompositionSegment &segment,
                                     const MediaTime &time)
{
    std::shared_future<std::shared_ptr<Decoder>> prepared;
    {
        const std::lock_guard hold(m_preparedLock);
        // Noted for each request that reaches a segment, whether or not a reader is found, because
        // prepare judges from it which tracks are being shown.
        m_asked[trackID] = time;
        // A reader prepared for 2 s serves requests from 2 s up to, but not including, 3 s. An
        // earlier time would need a seek back.
        const auto found = std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Prepared &candidate) {
            return candidate.trackID == trackID && candidate.at <= time
                && time < candidate.at + kPreparedReach && candidate.path == segment.asset->path();
        });
        if (found == m_prepared.end())
            return nullptr;
        // The entry stays, emptied, until the clock passes it, so the same moment is not prepared again.
        prepared = std::exchange(found->decoder, {});
    }
    if (!prepared.valid())
        return nullptr;
    // Waits outside the lock, so that prepare is not held up while the reader decodes. A null
    // result means preparing failed; decoderFor then looks for a reader itself.
    return prepared.get();
}

void CompositionFrameSource::prepare(const MediaTime &time, const MediaTime &ahead)
{
    const std::lock_guard hold(m_preparedLock);
    // With one second ahead, an entry for 2 s is dropped once the clock is past 3 s, whether it
    // was taken or not.
    std::erase_if(m_prepared, [&](const Prepared &prepared) { return prepared.at + ahead < time; });
    for (const MediaTime &cut : cutsWithin(time, ahead)) {
        for (const CompositionTrack &track : m_composition.tracks()) {
            if (track.type() != TrackType::video)
                continue;
            const CompositionSegments &segments = track.segments();
            const auto holds = segments.begin() + track.indexAt(cut);
            if (holds == segments.end() || holds->isEmpty())
                continue;
            // True when this track itself changes at the cut. The cut may come from another track,
            // while this one merely plays through it.
            const bool cutHere
                = holds->target.start == cut && holds != segments.begin() && !continues(*(holds - 1), *holds);
            // A track asked for lately decodes on to the cut; one hidden or unused until now does not.
            const auto asked = m_asked.constFind(track.trackID());
            // At 1.5 s, a track last asked for at 1.45 s is current and its open reader will reach
            // the cut by itself. One last asked for at 1.0 s is hidden, and gets a reader in case
            // the cut uncovers it.
            const bool current = asked != m_asked.constEnd() && *asked + kRecent >= time;
            if ((!cutHere && current) || isPrepared(track.trackID(), cut))
                continue;
            startPreparing(track.trackID(), *holds, cut);
        }
    }
}

// Where a video track cuts to another file or elsewhere in one, or ends, after `time` and no later
// than `ahead` after it: the layers shown change there.
QList<MediaTime> CompositionFrameSource::cutsWithin(const MediaTime &time, const MediaTime &ahead) const
{
    QList<MediaTime> cuts;
    // The time itself is left out and the far end counts: at 1.5 s with one second ahead, cuts
    // after 1.5 s up to 2.5 s are found. Tracks cutting together give one entry.
    const auto within
        = [&](const MediaTime &at) { return time < at && at <= time + ahead && !cuts.contains(at); };
    for (const CompositionTrack &track : m_composition.tracks()) {
        if (track.type() != TrackType::video)
            continue;
        // From the segment playing now to the last that starts within reach.
        const CompositionSegments &segments = track.segments();
        // Starts at 1 at the least because each segment is compared with the one before it. The
        // loop may stop at the first start out of reach since segments follow in time order.
        for (qsizetype i = std::max<qsizetype>(1, track.indexAt(time));
             i < segments.size() && segments[i].target.start <= time + ahead; ++i)
            if (within(segments[i].target.start) && !continues(segments[i - 1], segments[i]))
                cuts << segments[i].target.start;
        if (within(track.end()))
            cuts << track.end();
    }
    return cuts;
}

bool CompositionFrameSource::isPrepared(int32_t trackID, const MediaTime &at) const
{
    // Emptied entries count too. The caller must already hold m_preparedLock, which cannot be
    // locked twice by one thread.
    return std::any_of(m_prepared.begin(), m_prepared.end(), [&](const Prepared &prepared) {
        return prepared.trackID == trackID && prepared.at == at;
    });
}

void CompositionFrameSource::startPreparing(int32_t trackID, const CompositionSegment &segment,
                                            const MediaTime &at)
{
    // A segment placed at 4 s that shows its source from 10 s gives source time 11 s for a cut at
    // 5 s.
    const MediaTime sourceTime = segment.source.start + (at - segment.target.start);
    // A packaged task can only be moved, so a shared pointer holds it to make the pool's lambda
    // copyable. Segment and options are captured by value: the task may outlive the composition it
    // came from.
    auto task = std::make_shared<std::packaged_task<std::shared_ptr<Decoder>()>>(
        [segment, sourceTime, options = m_options]() -> std::shared_ptr<Decoder> {
            Result<std::shared_ptr<Decoder>> opened = openDecoder(segment, options);
            // Decoding the picture here is what spares the request the seek; the reader holds the
            // frame until it is asked for.
            if (!opened || !(*opened)->reader->frameAt(sourceTime))
                return nullptr;
            return std::move(opened).value();
        });
    m_prepared.push_back(Prepared {trackID, at, segment.asset->path(), task->get_future().share()});
    m_preparing.start([task] { (*task)(); });
}

Result<std::pair<const AVFrame *, CompositionFrameSource::Decoder *>>
CompositionFrameSource::decoded(int32_t trackID, const MediaTime &time)
{
    // A null picture must be checked before the decoder is used, as the decoder is null as well
    // when no segment shows.
    const std::pair<const AVFrame *, Decoder *> nothing(nullptr, nullptr);
    const CompositionTrack *track = m_composition.track(trackID);
    if (!track || track->type() != TrackType::video)
        return nothing;
    const CompositionSegment *segment = track->segmentAt(time);
    if (!segment || segment->isEmpty())
        return nothing;

    TRY_LET(Decoder *const found, decoderFor(trackID, *segment, time));
    const MediaTime sourceTime = segment->source.start + (time - segment->target.start);
    TRY_LET(const AVFrame *picture, found->reader->frameAt(sourceTime));
    return std::pair<const AVFrame *, Decoder *>(picture, found);
}

Result<std::optional<SourceFrame>> CompositionFrameSource::frame(int32_t trackID, const MediaTime &time,
                                                                 DynamicRange range,
                                                                 const PictureSizeFor &sizeFor)
{
    TRY_LET(const auto found, decoded(trackID, time));
    const auto [picture, decoder] = found;
    if (!picture)
        return std::optional<SourceFrame>();
    const MediaTime shown = decoder->reader->timeOf(*picture);
    const QSize stored(picture->width, picture->height);
    const QSize wanted = sizeFor ? sizeFor(stored) : stored;
    // A 30 fps source in a 60 fps composition shows each frame twice; the second request finds the
    // same source time and returns the held image.
    if (decoder->last && decoder->lastRange == range && decoder->last->time == shown
        && decoder->lastWanted == wanted)
        return decoder->last;
    QImage image = decoder->converter.convert(*picture, decoder->transfer, range, wanted);
    if (image.isNull() && wanted != stored)
        image = decoder->converter.convert(*picture, decoder->transfer, range, stored);
    if (image.isNull())
        return Error {QStringLiteral("Could not convert a frame of %1.").arg(decoder->path)};
    decoder->last = SourceFrame {image, shown, decoder->transfer, stored};
    decoder->lastRange = range;
    // Holds the size asked for, not the size made. After a fallback to the stored size, the same
    // request thus still matches and does not try the failed reduction again.
    decoder->lastWanted = wanted;
    return decoder->last;
}

Result<bool> CompositionFrameSource::frameInto(int32_t trackID, const MediaTime &time, QImage &canvas)
{
    TRY_LET(const auto found, decoded(trackID, time));
    const auto [picture, decoder] = found;
    // The test of picture comes first, since without one decoder may be null.
    return picture && decoder->converter.convertInto(*picture, decoder->transfer, canvas);
}

Result<FrameSource::IntoPlanes> CompositionFrameSource::frameIntoPlanes(int32_t trackID,
                                                                        const MediaTime &time,
                                                                        AVFrame &planes,
                                                                        const PicturePlaceFor &placeFor)
{
    TRY_LET(const auto found, decoded(trackID, time));
    const auto [picture, decoder] = found;
    if (!picture)
        return IntoPlanes::nothingShown;
    const std::optional<QRect> place = placeFor(QSize(picture->width, picture->height));
    const bool written
        = place && decoder->converter.convertIntoPlanes(*picture, decoder->transfer, planes, *place);
    // Refused sends the caller to frame for a picture that exists; nothingShown above tells it
    // there is none to draw.
    return written ? IntoPlanes::written : IntoPlanes::refused;
}

Result<bool> FrameSource::frameInto(int32_t, const MediaTime &, QImage &)
{
    return false;
}

Result<FrameSource::IntoPlanes> FrameSource::frameIntoPlanes(int32_t, const MediaTime &, AVFrame &,
                                                             const PicturePlaceFor &)
{
    return IntoPlanes::refused;
}

int CompositionFrameSource::decoderThreadsHere()
{
    // Two cores give 2, twelve give 4. The lower bound matters: 0 would hand the choice to FFmpeg.
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

} // namespace av
