#include "MediaPlayer.h"

#include "render/frames/FrameCompositor.h"

#include <QFutureWatcher>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Cuts this close ahead of the clock get their readers opened and decoded to the cut beforehand:
// time enough to decode a long group of pictures on two cores.
const av::MediaTime kPrepareAhead(2, 1);
// Seconds between looks for a frame that missed its moment, or for the frames a take waits for.
constexpr double kLateFramePoll = 0.002;
// A take's clock starts once its first frame and this many after it are composed: the readers the
// take opens and its sound starting up would otherwise make its first frames late on a busy machine.
constexpr int kPrerollFrames = 3;
// A take whose frames come slower than that starts anyway after this long, dropping what is late.
constexpr qint64 kLongestPrerollMs = 500;

} // namespace

MediaPlayer::MediaPlayer(SoundSink::Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    m_retiring.setMaxThreadCount(1);
    // A frame waits for its moment, not for the next display tick: a 16 ms tick shows a 30 fps
    // frame up to 16 ms late, and any delay of that tick on a busy machine makes it a late frame.
    m_frameDue.setSingleShot(true);
    m_frameDue.setTimerType(Qt::PreciseTimer);
    connect(&m_frameDue, &QTimer::timeout, this, &MediaPlayer::advance);
}

MediaPlayer::~MediaPlayer() = default;

SoundSink &MediaPlayer::sound()
{
    if (m_sink)
        return *m_sink;
    m_sink = SoundSink::open(m_clock);
    m_sink->queue().setVolume(m_muted ? 0 : 1);
    m_feeder = std::make_unique<SoundFeeder>(m_sink->queue());
    m_feeder->onFailed = [this](const QString &message) {
        const quint64 generation = m_itemGeneration;
        QMetaObject::invokeMethod(
            this,
            [this, message, generation] {
                if (generation == m_itemGeneration)
                    failed(message);
            },
            Qt::QueuedConnection);
    };
    return *m_sink;
}

void MediaPlayer::replaceItem(std::optional<PlayerItem> item, double time)
{
    ++m_itemGeneration;
    ++m_seekGeneration;
    m_seekInFlight = false;
    dropWaitingSeek();
    m_failed = false;
    if (m_feeder)
        m_feeder->stop();
    retireCompositor();
    m_shown.reset();
    m_position = time;
    m_item = std::move(item);
    if (!m_item) {
        m_duration = 0;
        if (m_playing) {
            stopPlaying();
            if (onPlayingChanged)
                onPlayingChanged(false);
        }
        return;
    }
    m_item->videoComposition.color = av::VideoColor::sdr();
    m_duration = std::max(0.0, m_item->duration);
    auto source = std::make_unique<av::CompositionFrameSource>(
        m_item->composition,
        av::CompositionFrameSource::Options {av::CompositionFrameSource::decoderThreadsHere(), nullptr});
    m_source = source.get();
    m_compositor = std::make_unique<FrameCompositor>(std::move(source));
    m_compositor->setVideoComposition(m_item->videoComposition);
    seek(time);
}

void MediaPlayer::setAudioMix(const std::optional<av::AudioMix> &mix)
{
    if (!m_item)
        return;
    m_item->audioMix = mix;
    if (m_feeder)
        m_feeder->setMix(mix);
}

void MediaPlayer::setVideoComposition(const av::VideoComposition &composition)
{
    if (!m_item)
        return;
    m_item->videoComposition = composition;
    m_item->videoComposition.color = av::VideoColor::sdr();
    m_compositor->setVideoComposition(m_item->videoComposition);
    if (m_playing)
        m_frames.restart(currentTime());
}

void MediaPlayer::play()
{
    if (m_playing || !m_item)
        return;
    m_playing = true;
    if (composes() && !m_seekInFlight && !showsFrameAt(m_position))
        seek(m_position);
    else
        startTake(m_position);
    if (onPlayingChanged)
        onPlayingChanged(true);
    // The first frames are asked for now: waiting for the display tick would cost the next frame
    // up to a tick of its composing time.
    advance();
}

void MediaPlayer::pause()
{
    if (!m_playing)
        return;
    m_position = currentTime();
    stopPlaying();
    if (onPlayingChanged)
        onPlayingChanged(false);
    // The frames shown while playing may trail the clock by a few when composing falls behind; the
    // picture left on screen is the one of the moment the playhead stopped at.
    if (composes() && !m_seekInFlight && !showsFrameAt(m_position))
        seek(m_position);
}

bool MediaPlayer::showsFrameAt(double time) const
{
    if (!m_shown)
        return false;
    // A seek shows the frame at its time in the media clock's time base, a hair off the one asked.
    const double at = av::MediaTime::compositionTime(time).seconds();
    const double frame = m_item->videoComposition.frameDuration.seconds();
    return m_shown->time <= at && at < m_shown->time + frame;
}

void MediaPlayer::seek(double time, SeekDone done)
{
    if (!m_item) {
        if (done)
            done(false);
        return;
    }
    const quint64 generation = ++m_seekGeneration;
    m_position = time;
    m_seekInFlight = true;
    if (m_playing)
        startTake(time);
    const av::MediaTime at = av::MediaTime::compositionTime(time);
    if (m_retiringCount > 0) {
        dropWaitingSeek();
        m_waitingSeek = WaitingSeek {generation, at, std::move(done)};
        return;
    }
    requestSeekFrame(generation, at, std::move(done));
}

void MediaPlayer::requestSeekFrame(quint64 generation, const av::MediaTime &at, SeekDone done)
{
    auto *watcher = new QFutureWatcher<Result<av::OutputFrame>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, at, done] {
        watcher->deleteLater();
        const bool current = generation == m_seekGeneration;
        if (current) {
            m_seekInFlight = false;
            show(at, watcher->result());
            if (m_starting)
                advance();
        }
        if (done)
            done(current);
    });
    watcher->setFuture(request(at));
}

double MediaPlayer::currentTime() const
{
    if (!m_playing || m_starting)
        return m_position;
    return m_anchorTime + (m_sink->playedSeconds() - m_anchorPlayed);
}

void MediaPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (m_sink)
        m_sink->queue().setVolume(muted ? 0 : 1);
}

void MediaPlayer::advance()
{
    if (!m_playing)
        return;
    const double time = currentTime();
    if (time >= m_duration) {
        reachEnd();
        return;
    }
    m_source->prepare(av::MediaTime::compositionTime(time), kPrepareAhead);
    const auto ask = [this](const av::MediaTime &at) { return request(at); };
    if (std::optional<FramesAhead::Ready> ready
        = m_frames.advance(time, m_duration, m_item->videoComposition.frameDuration, ask))
        show(ready->time, ready->frame);
    if (m_starting && !startsNow())
        return;
    // A frame not composed by its moment is looked for again soon, not a whole frame later.
    const double due = m_frames.nextMoment(time) - time;
    const double wait = showsFrameAt(time) ? due : std::min(due, kLateFramePoll);
    m_frameDue.start(std::max(1, int(std::ceil(wait * 1000))));
}

QSize MediaPlayer::pictureSize() const
{
    if (!m_pictureSize.isEmpty())
        return m_pictureSize;
    const QSizeF render = m_item->videoComposition.renderSize;
    return QSize(int(std::lround(render.width())), int(std::lround(render.height())));
}

bool MediaPlayer::composes() const
{
    return !m_item->videoComposition.instructions.isEmpty() && !pictureSize().isEmpty();
}

// A time at or past the last instruction's end asks for the last frame.
QFuture<Result<av::OutputFrame>> MediaPlayer::request(const av::MediaTime &time)
{
    if (!composes())
        return QtFuture::makeReadyFuture(Result<av::OutputFrame>(Error {QStringLiteral("Nothing to show.")}));
    const av::VideoComposition &video = m_item->videoComposition;
    const av::MediaTime last = video.instructions.last().timeRange().end() - video.frameDuration;
    return m_compositor->startRequest(std::max(av::MediaTime(0, 1), std::min(time, last)), pictureSize());
}

void MediaPlayer::show(const av::MediaTime &time, const Result<av::OutputFrame> &frame)
{
    if (!frame) {
        if (composes())
            failed(frame.error().message);
        return;
    }
    m_shown = ShownFrame {time.seconds(), frame.value()};
    emit frameShown(time.seconds());
}

void MediaPlayer::reachEnd()
{
    m_position = m_duration;
    stopPlaying();
    if (onPlayingChanged)
        onPlayingChanged(false);
    if (onReachedEnd)
        onReachedEnd();
}

void MediaPlayer::startTake(double time)
{
    m_position = time;
    m_frames.restart(time);
    sound().suspend();
    m_feeder->start(m_item->composition, m_item->audioMix, time, m_duration);
    m_starting = composes();
    m_startHeld.start();
    if (!m_starting)
        runClock(time);
}

bool MediaPlayer::startsNow()
{
    // A take still held for its first frame is advanced when that frame is shown.
    if (m_seekInFlight)
        return false;
    if (m_frames.readyAhead(kPrerollFrames) || m_startHeld.hasExpired(kLongestPrerollMs)) {
        runClock(m_position);
        return true;
    }
    m_frameDue.start(std::max(1, int(std::ceil(kLateFramePoll * 1000))));
    return false;
}

void MediaPlayer::runClock(double time)
{
    m_starting = false;
    m_anchorTime = time;
    m_anchorPlayed = m_sink->playedSeconds();
    m_sink->start();
}

void MediaPlayer::stopPlaying()
{
    m_playing = false;
    m_starting = false;
    m_frameDue.stop();
    m_sink->suspend();
    m_feeder->stop();
    m_frames.restart(m_position);
}

void MediaPlayer::retireCompositor()
{
    if (!m_compositor)
        return;
    m_source = nullptr;
    m_compositor->abandon();
    std::shared_ptr<FrameCompositor> retired(m_compositor.release());
    ++m_retiringCount;
    m_retiring.start([this, retired]() mutable {
        retired.reset();
        QMetaObject::invokeMethod(this, &MediaPlayer::compositorRetired, Qt::QueuedConnection);
    });
}

void MediaPlayer::compositorRetired()
{
    if (--m_retiringCount > 0 || !m_waitingSeek)
        return;
    WaitingSeek waiting = *std::exchange(m_waitingSeek, std::nullopt);
    requestSeekFrame(waiting.generation, waiting.at, std::move(waiting.done));
}

void MediaPlayer::dropWaitingSeek()
{
    if (!m_waitingSeek)
        return;
    if (SeekDone done = std::exchange(m_waitingSeek, std::nullopt)->done)
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
}

void MediaPlayer::failed(const QString &message)
{
    if (m_failed)
        return;
    m_failed = true;
    if (onItemFailed)
        onItemFailed(message);
}
