#include "PlayerController.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

// Playback asked for this close to the end starts again from the beginning.
constexpr double kRestartWindow = 0.005;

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
{
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    m_displayTimer.setInterval(displayIntervalMs);
    connect(&m_displayTimer, &QTimer::timeout, this, &PlayerController::tick);
    m_displayTimer.start();
}

double PlayerController::freeRunTime() const
{
    return m_freeRunStart->time + (m_clock() - m_freeRunStart->startedAt);
}

double PlayerController::currentTime() const
{
    if (!m_freeRunStart)
        return m_idleTime;
    const double t = freeRunTime();
    return !m_freeRunUnbounded && m_duration != 0 ? std::min(m_duration, t) : t;
}

void PlayerController::play(bool freeRunning, bool unbounded)
{
    Q_UNUSED(freeRunning)
    if (m_freeRunStart)
        return;
    if (!unbounded && m_duration > 0 && currentTime() >= m_duration - kRestartWindow)
        m_idleTime = 0;
    m_freeRunStart = FreeRun {currentTime(), m_clock()};
    m_freeRunUnbounded = unbounded;
    if (onPlayingChanged)
        onPlayingChanged(true);
}

void PlayerController::stopFreeRun(std::optional<double> time)
{
    if (!m_freeRunStart)
        return;
    m_idleTime = time.value_or(freeRunTime());
    m_freeRunStart.reset();
    m_freeRunUnbounded = false;
    if (onPlayingChanged)
        onPlayingChanged(false);
}

void PlayerController::seek(double time)
{
    if (!std::isfinite(time))
        return;
    stopFreeRun();
    double target = std::max(time, 0.0);
    if (m_duration > 0 && target > m_duration)
        target = m_duration;
    m_idleTime = target;
    if (m_item)
        emit seeked(target);
}

void PlayerController::load(const std::optional<BuiltComposition> &built, std::optional<double> seekTo)
{
    if (seekTo && !std::isfinite(*seekTo))
        seekTo.reset();
    const double keep = seekTo.value_or(currentTime());
    stopFreeRun(keep);
    if (!built) {
        m_item.reset();
        m_duration = 0;
        m_idleTime = 0;
        return;
    }
    m_item = Item {built->composition, built->audioMix, built->videoComposition};
    m_duration = built->duration;
    m_idleTime = std::min(m_duration, std::max(0.0, keep));
}

void PlayerController::setAudioMix(std::optional<av::AudioMix> mix)
{
    if (m_item)
        m_item->audioMix = std::move(mix);
}

void PlayerController::setVideoComposition(av::VideoComposition composition)
{
    if (m_item)
        m_item->videoComposition = std::move(composition);
}

void PlayerController::tick()
{
    if (m_freeRunStart && !m_freeRunUnbounded && m_duration > 0 && freeRunTime() >= m_duration) {
        stopFreeRun(m_duration);
        if (onReachedEnd)
            onReachedEnd();
    }
    const auto observers = tickObservers;
    for (const auto &observer : observers)
        observer();
}
