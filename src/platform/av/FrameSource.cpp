/*
 * Finds the source picture behind a time of a composition and returns it as an image or writes it
 * into the caller's canvas or planes. All three ways start in decoded, which picks the segment,
 * gets a decoder for its asset and stream, and turns the composition time into a source time.
 * Decoders are kept per track, so the read position and the last converted picture carry over from
 * call to call. A decoded frame belongs to its reader and is converted before that reader is asked
 * again.
 */
#include "FrameSource.h"

namespace av {

// One open stream of an asset with what is needed to convert its frames; path and stream index
// together identify it.
struct CompositionFrameSource::Decoder
{
    QString path;
    int streamIndex = -1;
    ColorTransfer transfer = ColorTransfer::unspecified;
    std::unique_ptr<ExactFrameReader> reader;
    FrameConverter converter;
    // The last picture handed out, so a repeated frame is not converted again.
    std::optional<SourceFrame> last;
    // Together with the time in `last`, the range and wanted size decide whether that picture can
    // be handed out again.
    DynamicRange lastRange = DynamicRange::sdr;
    QSize lastWanted;
};

CompositionFrameSource::CompositionFrameSource(Composition composition, Options options)
    : m_composition(std::move(composition))
    , m_options(options)
{
}

CompositionFrameSource::~CompositionFrameSource() = default;

// Open decoders stay: they are found by path and stream, so a new composition over the same files
// reads on with them.
void CompositionFrameSource::setComposition(Composition composition)
{
    m_composition = std::move(composition);
}

Result<CompositionFrameSource::Decoder *> CompositionFrameSource::decoderFor(int32_t trackID,
                                                                              const CompositionSegment &segment)
{
    // Creates an empty list the first time a track is asked for.
    QList<std::shared_ptr<Decoder>> &decoders = m_decoders[trackID];
    for (qsizetype i = 0; i < decoders.size(); ++i) {
        if (decoders[i]->path == segment.asset->path() && decoders[i]->streamIndex == segment.streamIndex) {
            // The decoder just used goes to the front, which keeps the list ordered by latest use.
            decoders.move(i, 0);
            return decoders.first().get();
        }
    }
    const AssetTrack *track = nullptr;
    for (const AssetTrack &candidate : segment.asset->tracks())
        if (candidate.streamIndex == segment.streamIndex)
            track = &candidate;
    // A segment may name a stream that its asset does not list.
    if (!track)
        return fileError(QStringLiteral("read"), segment.asset->path(), AVERROR_STREAM_NOT_FOUND);
    ExactFrameReader::Options options;
    options.threads = m_options.decoderThreads;
    Result<std::unique_ptr<ExactFrameReader>> reader = ExactFrameReader::open(*segment.asset, *track, options);
    if (!reader)
        return reader.error();
    auto decoder = std::make_shared<Decoder>();
    decoder->path = segment.asset->path();
    decoder->streamIndex = segment.streamIndex;
    decoder->transfer = track->transfer;
    decoder->reader = std::move(reader).value();
    decoders.prepend(decoder);
    // Two decoders per track let segments alternate between two sources without reopening either.
    // With B and A open, C makes the list C, B, A, and A, unused the longest, is closed.
    while (decoders.size() > 2)
        decoders.removeLast();
    // The list keeps the decoder alive; the plain pointer holds until a later call for this track
    // pushes it out.
    return decoder.get();
}

Result<std::pair<const AVFrame *, CompositionFrameSource::Decoder *>>
CompositionFrameSource::decoded(int32_t trackID, const MediaTime &time)
{
    // A missing track, a track that is not video and a gap all give this empty pair, which is not
    // an error.
    const std::pair<const AVFrame *, Decoder *> nothing(nullptr, nullptr);
    const CompositionTrack *track = m_composition.track(trackID);
    if (!track || track->type() != TrackType::video)
        return nothing;
    // The search runs through all segments, so if two contain the time the later one in the list
    // wins.
    const CompositionSegment *segment = nullptr;
    for (const CompositionSegment &candidate : track->segments())
        if (candidate.target.contains(time))
            segment = &candidate;
    if (!segment || segment->isEmpty())
        return nothing;

    Result<Decoder *> found = decoderFor(trackID, *segment);
    if (!found)
        return found.error();
    // The offset into the segment carries over one to one: with the target starting at 10 s and
    // the source at 4 s, time 12 s reads the source at 6 s.
    const MediaTime sourceTime = segment->source.start + (time - segment->target.start);
    Result<const AVFrame *> picture = (*found)->reader->frameAt(sourceTime);
    if (!picture)
        return picture.error();
    return std::pair<const AVFrame *, Decoder *>(*picture, *found);
}

Result<std::optional<SourceFrame>> CompositionFrameSource::frame(int32_t trackID, const MediaTime &time,
                                                                 DynamicRange range,
                                                                 const PictureSizeFor &sizeFor)
{
    Result<std::pair<const AVFrame *, Decoder *>> found = decoded(trackID, time);
    if (!found)
        return found.error();
    const auto [picture, decoder] = found.value();
    if (!picture)
        return std::optional<SourceFrame>();
    // The frame's own time is compared, not the requested one, so a 30 fps source asked 60 times a
    // second is converted once for each of its frames.
    const MediaTime shown = decoder->reader->timeOf(*picture);
    const QSize stored(picture->width, picture->height);
    const QSize wanted = sizeFor ? sizeFor(stored) : stored;
    if (decoder->last && decoder->lastRange == range && decoder->last->time == shown
        && decoder->lastWanted == wanted)
        return decoder->last;
    QImage image = decoder->converter.convert(*picture, decoder->transfer, range, wanted);
    // If no image comes back at the wanted size, the stored size is tried before giving up.
    if (image.isNull() && wanted != stored)
        image = decoder->converter.convert(*picture, decoder->transfer, range, stored);
    if (image.isNull())
        return Error{QStringLiteral("Could not convert a frame of %1.").arg(decoder->path)};
    decoder->last = SourceFrame {image, shown, decoder->transfer, stored};
    decoder->lastRange = range;
    // Remembers the size asked for, even when the picture fell back to its stored size, so the
    // same request finds it again.
    decoder->lastWanted = wanted;
    return decoder->last;
}

Result<bool> CompositionFrameSource::frameInto(int32_t trackID, const MediaTime &time, QImage &canvas)
{
    Result<std::pair<const AVFrame *, Decoder *>> found = decoded(trackID, time);
    if (!found)
        return found.error();
    const auto [picture, decoder] = found.value();
    // False covers both no picture at this time and a canvas that the converter does not take,
    // such as one of another size.
    return picture && decoder->converter.convertInto(*picture, decoder->transfer, canvas);
}

Result<FrameSource::IntoPlanes> CompositionFrameSource::frameIntoPlanes(int32_t trackID,
                                                                        const MediaTime &time,
                                                                        AVFrame &planes,
                                                                        const PicturePlaceFor &placeFor)
{
    Result<std::pair<const AVFrame *, Decoder *>> found = decoded(trackID, time);
    if (!found)
        return found.error();
    const auto [picture, decoder] = found.value();
    // Kept apart from `refused`, so the caller can tell a gap from a picture that was not written.
    if (!picture)
        return IntoPlanes::nothingShown;
    const std::optional<QRect> place = placeFor(QSize(picture->width, picture->height));
    // Without a place from placeFor the converter is not called and the planes stay untouched.
    const bool written
        = place && decoder->converter.convertIntoPlanes(*picture, decoder->transfer, planes, *place);
    return written ? IntoPlanes::written : IntoPlanes::refused;
}

// The defaults for sources that cannot write straight into a canvas or planes: they leave the
// target alone and say so.
Result<bool> FrameSource::frameInto(int32_t, const MediaTime &, QImage &)
{
    return false;
}

Result<FrameSource::IntoPlanes> FrameSource::frameIntoPlanes(int32_t, const MediaTime &, AVFrame &,
                                                             const PicturePlaceFor &)
{
    return IntoPlanes::refused;
}

} // namespace av
