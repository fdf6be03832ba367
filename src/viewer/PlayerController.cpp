/*
 * Turns requests to play, seek, load and scrub into calls on two players, and works out where the
 * playhead is. A seek goes through seek() to performSeek(), whose completion sends the one target
 * kept meanwhile; scrubbing takes the same path through performScrubSeek(). Completions compare
 * the generation they captured with the current one before touching the in-flight flags, so load()
 * and a change of scrub file can clear those flags at once. tick() ends a bounded free run,
 * advances the media player and calls the observers.
 */
#include "PlayerController.h"

#include "CompositionValidator.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// A scrub time stays this much short of the file's end.
constexpr double kScrubEndMargin = 0.001;

// The timer starts at the first call and is shared by all controllers, so only differences between
// readings mean anything.
double steadySeconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

PlayerController::PlayerController(QObject *parent, Clock clock)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : Clock(steadySeconds))
    , m_media(m_clock)
{
    m_media.onPlayingChanged = [this](bool playing) { reportPlaying(playing); };
    m_media.onReachedEnd = [this] {
        if (onReachedEnd)
            onReachedEnd();
    };
    m_media.onItemFailed = [](const QString &message) {
        qCWarning(lcPlayer, "Player item failed: %s",
                  qUtf8Printable(message.isEmpty() ? QStringLiteral("no error given") : message));
    };
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    m_displayTimer.setInterval(displayIntervalMs);
    connect(&m_displayTimer, &QTimer::timeout, this, &PlayerController::tick);
    m_displayTimer.start();
}

PlayerController::~PlayerController()
{
    // These callbacks capture this controller; cleared, they cannot reach its owner while the
    // media player is torn down.
    m_media.onPlayingChanged = nullptr;
    m_media.onReachedEnd = nullptr;
}

// Needs m_freeRunStart to be set. A run begun at 3 s when the clock read 100 gives 5.5 s once it
// reads 102.5.
double PlayerController::freeRunTime() const
{
    return m_freeRunStart->time + (m_clock() - m_freeRunStart->startedAt);
}

double PlayerController::currentTime() const
{
    if (m_freeRunStart) {
        const double t = freeRunTime();
        // With no duration there is no end to stop at, so even a bounded run counts on.
        return !m_freeRunUnbounded && m_duration != 0 ? std::min(m_duration, t) : t;
    }
    if (m_pendingSeek)
        return *m_pendingSeek;
    if (m_seekTarget)
        return *m_seekTarget;
    if (m_media.hasItem())
        return std::clamp(m_media.currentTime(), 0.0, m_duration);
    return m_idleTime;
}

void PlayerController::play(bool freeRunning, bool unbounded)
{
    if (!freeRunning && m_item) {
        if (m_duration > 0 && currentTime() >= m_duration - restartWindow)
            seek(0);
        // The media player plays from where its last seek put it: one still waiting behind a seek
        // in flight goes out now, or a restart would play from the end and stop at once.
        if (m_pendingSeek)
            performSeek(*std::exchange(m_pendingSeek, std::nullopt));
        m_media.play();
        return;
    }
    if (m_freeRunStart)
        return;
    if (!unbounded && m_duration > 0 && currentTime() >= m_duration - restartWindow)
        m_idleTime = 0;
    // The right side is evaluated while m_freeRunStart is still empty, so currentTime() gives the
    // playhead from before the run.
    m_freeRunStart = FreeRun {currentTime(), m_clock()};
    m_freeRunUnbounded = unbounded;
    reportPlaying(true);
}

void PlayerController::pause()
{
    m_media.pause();
}

void PlayerController::stopFreeRun(std::optional<double> time)
{
    if (!m_freeRunStart)
        return;
    // Read before the reset, as freeRunTime() dereferences the start.
    m_idleTime = time.value_or(freeRunTime());
    m_freeRunStart.reset();
    m_freeRunUnbounded = false;
    reportPlaying(false);
}

void PlayerController::seek(double time)
{
    if (!std::isfinite(time))
        return;
    // The free run has to end first: its clock outranks seek targets in currentTime() and would
    // hide the new one.
    stopFreeRun();
    double target = std::max(time, 0.0);
    if (m_duration > 0 && target > m_duration)
        target = m_duration;
    m_idleTime = target;
    if (!m_item)
        return;
    emit seeked(target);
    // With a seek to 1 s in flight, seeks to 2 s and then 3 s leave only 3 s waiting.
    if (m_seekInFlight)
        m_pendingSeek = target;
    else
        performSeek(target);
}

// One seek of the media player; its completion seeks the newest target asked for meanwhile.
void PlayerController::performSeek(double time)
{
    m_seekInFlight = true;
    m_seekTarget = time;
    const quint64 generation = m_generation;
    // play() can send a waiting target while an older seek is still in flight. The older
    // completion then has the same generation but a stale number, and must not end the newer
    // flight.
    const quint64 seekNumber = ++m_seekNumber;
    m_media.seek(std::max(time, 0.0), [this, generation, seekNumber](bool) {
        if (generation != m_generation || seekNumber != m_seekNumber)
            return;
        m_seekInFlight = false;
        m_seekTarget.reset();
        if (m_pendingSeek)
            performSeek(*std::exchange(m_pendingSeek, std::nullopt));
    });
}

void PlayerController::load(const std::optional<BuiltComposition> &built, std::optional<double> seekTo)
{
    if (seekTo && !std::isfinite(*seekTo))
        seekTo.reset();
    // Taken before the free run and the seek targets are cleared, since currentTime() reads them.
    const double keep = seekTo.value_or(currentTime());
    // A run past the end (a voiceover take) is a clock of its own: a build that lands meanwhile
    // does not stop it, only a seek does.
    if (!m_freeRunUnbounded || seekTo)
        stopFreeRun(keep);
    ++m_generation;
    m_pendingSeek.reset();
    m_seekTarget.reset();
    // Completions from before this load return early and never clear the flag; left set, it would
    // make every later seek wait forever.
    m_seekInFlight = false;
    if (!built) {
        m_item.reset();
        m_duration = 0;
        m_idleTime = 0;
        m_media.replaceItem(std::nullopt, 0);
        return;
    }
    m_duration = built->duration;
    // An unbounded run at 12 s over a 10 s build puts the media player at 10 s, while
    // currentTime() still follows the run.
    const double target = std::min(m_duration, std::max(0.0, keep));
    m_item = Item {built->composition, built->audioMix, built->videoComposition, m_duration};
    if (CompositionValidator::logging())
        CompositionValidator::describe(*m_item, m_duration);
    const bool wasPlaying = m_media.rate() != 0;
    m_media.replaceItem(m_item, target);
    m_idleTime = target;
    if (wasPlaying)
        m_media.play();
}

void PlayerController::setAudioMix(std::optional<av::AudioMix> mix)
{
    if (!m_item)
        return;
    m_item->audioMix = std::move(mix);
    m_media.setAudioMix(m_item->audioMix);
}

void PlayerController::setVideoComposition(av::VideoComposition composition)
{
    if (!m_item)
        return;
    // The media player forces SDR color on its own copy; this one keeps the color it was given.
    m_item->videoComposition = std::move(composition);
    m_media.setVideoComposition(m_item->videoComposition);
}

void PlayerController::showScrubFrame(const LoadedAsset &asset, double sourceTime)
{
    if (m_scrubAssetID != asset.media.id) {
        m_scrubAssetID = asset.media.id;
        ++m_scrubGeneration;
        m_scrubSeekInFlight = false;
        m_scrubPending.reset();
        m_scrub.setFile(asset.avAsset);
    }
    m_scrubWanted = true;
    const double finite = std::isfinite(sourceTime) ? sourceTime : 0;
    // A 10 s file is scrubbed up to 9.999 s; one shorter than the margin shows its start.
    const double t = std::min(std::max(asset.media.duration - kScrubEndMargin, 0.0), std::max(finite, 0.0));
    if (!m_scrubSeekInFlight)
        performScrubSeek(t);
    else
        m_scrubPending = t;
}

void PlayerController::hideScrubFrame()
{
    // The in-flight flag stays set, because the seek is still running: a frame asked for before it
    // completes waits behind it.
    m_scrubWanted = false;
    m_scrubPending.reset();
    if (onScrubOverlayVisible)
        onScrubOverlayVisible(false);
}

void PlayerController::performScrubSeek(double time)
{
    m_scrubSeekInFlight = true;
    const quint64 generation = m_scrubGeneration;
    m_scrub.seek(std::max(time, 0.0), [this, generation] {
        if (generation != m_scrubGeneration)
            return;
        m_scrubSeekInFlight = false;
        if (m_scrubWanted && onScrubOverlayVisible)
            onScrubOverlayVisible(true);
        if (m_scrubPending)
            performScrubSeek(*std::exchange(m_scrubPending, std::nullopt));
    });
}

void PlayerController::reportPlaying(bool playing)
{
    if (onPlayingChanged)
        onPlayingChanged(playing);
}

void PlayerController::tick()
{
    if (m_freeRunStart && !m_freeRunUnbounded && m_duration > 0 && freeRunTime() >= m_duration) {
        // Passing the duration puts the playhead exactly at the end, not at the few milliseconds
        // past it that this tick may have read.
        stopFreeRun(m_duration);
        if (onReachedEnd)
            onReachedEnd();
    }
    m_media.advance();
    // Observers may add or remove entries while they are called, so the loop runs over a copy.
    const auto observers = tickObservers;
    for (const auto &observer : observers)
        observer();
}
