#include "render/export/ExportSession.h"

#include "model/Try.h"
#include "platform/av/reading/FrameSource.h"
#include "platform/av/reading/MixedAudioReader.h"
#include "platform/av/writing/MovieWriter.h"
#include "render/frames/FrameCompositor.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <future>
#include <iterator>

namespace exporting {

namespace {

// Sound is mixed in blocks of this many samples (a tenth of a second).
constexpr int kAudioBlock = 4800;

bool hasSound(const av::Composition &composition)
{
    return std::any_of(
        composition.tracks().cbegin(), composition.tracks().cend(), [](const av::CompositionTrack &track) {
            return track.type() == av::TrackType::audio
                && std::any_of(track.segments().cbegin(), track.segments().cend(),
                               [](const av::CompositionSegment &segment) { return !segment.isEmpty(); });
        });
}

QSize evenSize(const QSizeF &size)
{
    return QSize(std::max(2, qRound(size.width() / 2) * 2), std::max(2, qRound(size.height() / 2) * 2));
}

qint64 frameCount(const av::MediaTimeRange &range, const av::MediaTime &frameDuration)
{
    const av::MediaTime duration = range.duration.converted(frameDuration.timescale());
    return (duration.value() + frameDuration.value() - 1) / frameDuration.value();
}

// Decoder threads per source. Frame threads cost about a fifth more CPU than one thread; with two
// cores or fewer the encoder keeps them all busy, so each source decodes on one thread, the
// compositor's worker, which keeps up there. With more cores frame threads keep that worker from
// holding up the encoder where a frame shows two sources.
int decoderThreads()
{
    return QThread::idealThreadCount() <= 2 ? 1 : av::CompositionFrameSource::decoderThreadsHere();
}

// The mixed sound up to `until`, encoded.
Result<av::MovieWriter::SoundPackets> encodeSound(av::MixedAudioReader &sound, av::MovieWriter &writer,
                                                  const av::MediaTime &until)
{
    av::MovieWriter::SoundPackets packets;
    while (sound.position() < until) {
        const av::MediaTime left = until - sound.position();
        const qint64 samples = left.converted(av::MixedAudioReader::sampleRate).value();
        TRY_LET(av::Frame block, sound.next(int(std::clamp<qint64>(samples, 1, kAudioBlock))));
        if (!block)
            break;
        TRY_LET(av::MovieWriter::SoundPackets ready, writer.encodeAudio(*block));
        std::move(ready.begin(), ready.end(), std::back_inserter(packets));
    }
    return packets;
}

// Appends the mixed sound up to `until`.
Result<void> writeSound(av::MixedAudioReader &sound, av::MovieWriter &writer, const av::MediaTime &until)
{
    TRY_LET(av::MovieWriter::SoundPackets encoded, encodeSound(sound, writer, until));
    return writer.writeAudio(std::move(encoded));
}

// The sound up to each frame's end, mixed and encoded on a thread of its own ahead of the
// pictures: the sound encoder takes seconds, which would hold up the thread feeding the video
// encoder. Without sound it does nothing. Its end waits for the blocks under way.
class SoundAhead
{
public:
    SoundAhead(std::optional<av::MixedAudioReader> &sound, av::MovieWriter &writer)
        : m_sound(sound)
        , m_writer(writer)
    {
        m_lane.setMaxThreadCount(1);
        m_lane.setObjectName(QStringLiteral("com.calderwick.Vistrel.export.sound"));
    }

    // Starts encoding the sound up to `until`, after what was asked before.
    void request(const av::MediaTime &until)
    {
        if (!m_sound)
            return;
        auto task = std::make_shared<std::packaged_task<Result<av::MovieWriter::SoundPackets>()>>(
            [this, until] { return encodeSound(*m_sound, m_writer, until); });
        m_ahead.push_back(task->get_future());
        m_lane.start([task] { (*task)(); });
    }

    // Writes the oldest request's sound, waiting for it.
    Result<void> writeNext()
    {
        if (m_ahead.empty())
            return {};
        Result<av::MovieWriter::SoundPackets> encoded = m_ahead.front().get();
        m_ahead.pop_front();
        if (!encoded)
            return encoded.error();
        return m_writer.writeAudio(std::move(encoded).value());
    }

private:
    std::optional<av::MixedAudioReader> &m_sound;
    av::MovieWriter &m_writer;
    std::deque<std::future<Result<av::MovieWriter::SoundPackets>>> m_ahead;
    // Destroyed first: it waits for the blocks under way.
    QThreadPool m_lane;
};

Result<void> writeSoundOnly(av::MixedAudioReader &sound, av::MovieWriter &writer,
                            const av::MediaTimeRange &range, Exporter::Session &session)
{
    const double total = std::max(range.duration.seconds(), 1e-9);
    while (sound.position() < range.end()) {
        if (session.cancelled)
            return Exporter::cancelledError();
        const av::MediaTime until
            = std::min(range.end(), sound.position() + av::MediaTime(kAudioBlock * 10, 48000));
        if (Result<void> written = writeSound(sound, writer, until); !written)
            return written;
        session.fraction = std::min(1.0, (sound.position() - range.start).seconds() / total);
    }
    return {};
}

// The filler track is the black movie under every stretch. The canvas starts black, so the export
// leaves its layer out, and decodes and draws none of it.
av::VideoComposition withoutFiller(av::VideoComposition video, std::optional<int32_t> fillerTrackID)
{
    if (!fillerTrackID)
        return video;
    for (av::CompositorInstruction &instruction : video.instructions) {
        QList<av::CompositorInstruction::Layer> layers = instruction.layers();
        layers.removeIf(
            [&](const av::CompositorInstruction::Layer &layer) { return layer.trackID == *fillerTrackID; });
        instruction = av::CompositorInstruction(instruction.timeRange(), layers, instruction.overlays());
    }
    return video;
}

Result<void> writeFrames(const BuiltComposition &composition, av::MovieWriter &writer,
                         std::optional<av::MixedAudioReader> &sound, const av::MediaTimeRange &range,
                         Exporter::Session &session)
{
    const av::VideoComposition &video = composition.videoComposition;
    const QSize size = evenSize(video.renderSize);
    // Declared before the compositor: its end waits for the frames under way, whose conversions
    // then run here before these threads go.
    QThreadPool converters;
    converters.setObjectName(QStringLiteral("com.calderwick.Vistrel.export.convert"));
    FrameCompositor compositor(
        std::make_unique<av::CompositionFrameSource>(
            composition.composition, av::CompositionFrameSource::Options {decoderThreads(), nullptr}),
        FrameCompositor::Output::encoderPlanes);
    compositor.setVideoComposition(withoutFiller(video, composition.fillerTrackID));
    const qint64 frames = frameCount(range, video.frameDuration);
    const auto timeOf = [&](qint64 index) {
        return range.start
            + av::MediaTime(index * video.frameDuration.value(), video.frameDuration.timescale());
    };
    const auto convert = [&writer](const Result<av::OutputFrame> &frame) -> Result<av::MovieWriter::Picture> {
        if (!frame)
            return frame.error();
        return writer.pictureFor(frame.value());
    };
    SoundAhead soundAhead(sound, writer);
    std::deque<QFuture<Result<av::MovieWriter::Picture>>> ahead;
    qint64 requested = 0;
    // One frame ahead per drawing thread keeps the compositor and the converters busy while a frame
    // encodes; each more only holds another frame's planes.
    const size_t framesAhead = size_t(FrameCompositor::drawingThreads());
    for (qint64 index = 0; index < frames; ++index) {
        if (session.cancelled)
            return Exporter::cancelledError();
        while (requested < frames && ahead.size() < framesAhead) {
            ahead.push_back(compositor.startRequest(timeOf(requested), size).then(&converters, convert));
            soundAhead.request(std::min(range.end(), timeOf(++requested)));
        }
        QFuture<Result<av::MovieWriter::Picture>> next = std::move(ahead.front());
        ahead.pop_front();
        TRY_LET(av::MovieWriter::Picture picture, next.result());
        if (Result<void> written = writer.appendVideo(picture, index); !written)
            return written;
        if (Result<void> written = soundAhead.writeNext(); !written)
            return written;
        session.fraction = double(index + 1) / double(frames);
    }
    return {};
}

} // namespace

Result<av::MediaTimeRange> exportRange(const BuiltComposition &composition,
                                       std::optional<Exporter::Range> range)
{
    const av::MediaTime end = av::MediaTime::compositionTime(composition.duration);
    av::MediaTime lower;
    av::MediaTime upper = end;
    if (range) {
        lower = av::MediaTime::compositionTime(range->lower);
        upper = std::min(end, av::MediaTime::compositionTime(range->upper));
    }
    if (upper <= lower)
        return Error {QStringLiteral("Nothing to export in the chosen range.")};
    return av::MediaTimeRange {lower, upper - lower};
}

Result<void> write(const BuiltComposition &composition, const QString &path, const av::MediaTimeRange &range,
                   bool audioOnly, Exporter::Session &session)
{
    const bool sound = hasSound(composition.composition);
    const av::VideoComposition &video = composition.videoComposition;
    if (audioOnly ? !sound : (video.instructions.isEmpty() || video.frameDuration.value() <= 0))
        return Exporter::cannotCreateSession();
    av::MovieSettings settings;
    settings.path = path;
    if (!sound)
        settings.audio.reset();
    if (!audioOnly)
        settings.video
            = av::MovieVideoSettings {evenSize(video.renderSize), video.frameDuration, composition.isHDR};
    TRY_LET(std::unique_ptr<av::MovieWriter> writer, av::MovieWriter::create(settings));
    std::optional<av::MixedAudioReader> mixed;
    if (sound)
        mixed.emplace(composition.composition, composition.audioMix, range);
    Result<void> written = audioOnly ? writeSoundOnly(*mixed, *writer, range, session)
                                     : writeFrames(composition, *writer, mixed, range, session);
    if (!written)
        return written;
    if (session.cancelled)
        return Exporter::cancelledError();
    return writer->finish();
}

} // namespace exporting
