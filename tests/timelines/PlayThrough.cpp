#include "PlayThrough.h"

#include "HarnessWait.h"

#include <algorithm>
#include <cmath>

namespace {

bool same(double a, double b)
{
    return std::abs(a - b) < 1.0 / 1200;
}

} // namespace

PlayThrough::PlayThrough(const BuiltComposition &built, QSize size)
    : m_built(built)
    , m_frame(built.videoComposition.frameDuration.seconds())
    , m_duration(built.duration)
    , m_player(nullptr, [this] { return m_now; })
{
    m_player.setMuted(true);
    m_player.mediaPlayer().setPictureSize(size);
    QObject::connect(&m_player.mediaPlayer(), &MediaPlayer::frameShown, &m_player,
                     [this](double time) { m_shown.append(time); });
    m_player.load(built, 0.0);
}

bool PlayThrough::shownAt(double time) const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [&](double t) { return same(t, time); });
}

std::optional<QString> PlayThrough::seekTo(double time)
{
    m_shown.clear();
    m_player.seek(time);
    if (!harness::waitFor([&] { return shownAt(time); }))
        return QStringLiteral("the seek to %1 s never showed its frame").arg(time, 0, 'f', 3);
    return std::nullopt;
}

std::optional<QString> PlayThrough::takeStarted(const QString &how, double at)
{
    if (!harness::waitFor([&] { return !m_player.mediaPlayer().isStarting(); }))
        return QStringLiteral("%1 at %2 s never started its clock").arg(how).arg(at, 0, 'f', 3);
    return std::nullopt;
}

// The display ticks twice a frame, as at 60 Hz: once at the time reached, which asks for the frames
// ahead, and once the clock has moved on.
std::optional<QString> PlayThrough::step(double expected, const Seen &seen)
{
    m_player.tick();
    m_now += m_frame;
    m_player.tick();
    if (expected >= m_duration - 1e-9) {
        if (!harness::waitFor([&] { return !m_player.isPlaying(); }))
            return QStringLiteral("playing went on past the end at %1 s").arg(m_duration, 0, 'f', 3);
        return std::nullopt;
    }
    // The clock reads a quarter frame on: a frame that starts closer than that to the end may
    // show, or playing may end.
    const bool lastQuarter = expected + m_frame / 4 >= m_duration - 1e-9;
    if (!harness::waitFor([&] { return shownAt(expected) || (lastQuarter && !m_player.isPlaying()); }))
        return QStringLiteral("while playing, the frame at %1 s never showed").arg(expected, 0, 'f', 3);
    if (!m_player.isPlaying()) {
        if (lastQuarter)
            return std::nullopt;
        return QStringLiteral("playing stopped at %1 s, before the end").arg(expected, 0, 'f', 3);
    }
    if (seen && m_player.mediaPlayer().shownFrame()
        && same(m_player.mediaPlayer().shownFrame()->time, expected))
        seen(expected, m_player.mediaPlayer().shownFrame()->frame.image());
    return std::nullopt;
}

std::optional<QString> PlayThrough::play(const Run &run, const Seen &seen)
{
    m_player.pause();
    const qint64 droppedBefore = m_player.mediaPlayer().droppedFrames();
    if (std::optional<QString> failed = seekTo(run.from))
        return failed;
    m_player.play();
    double at = run.from;
    if (run.from >= m_duration - PlayerController::restartWindow) {
        at = 0;
        if (!harness::waitFor([&] { return shownAt(0); }))
            return QStringLiteral("playing from the end never went back to the first frame");
    }
    if (std::optional<QString> failed = takeStarted(QStringLiteral("the take"), at))
        return failed;
    // A quarter of a frame into each frame's interval from here on, so that the sound clock's whole
    // samples never round the time back into the frame before.
    m_now += m_frame / 4;
    for (int i = 0; i < run.frames && m_player.isPlaying(); ++i) {
        if (run.seek && run.seek->after == i) {
            if (std::optional<QString> failed = seekTo(run.seek->to))
                return QStringLiteral("while playing, ") + *failed;
            if (std::optional<QString> failed
                = takeStarted(QStringLiteral("the seek while playing"), run.seek->to))
                return failed;
            m_now += m_frame / 4;
            at = run.seek->to;
        }
        if (run.reloadAfter == i) {
            m_player.load(m_built);
            if (!m_player.isPlaying())
                return QStringLiteral("the build loaded anew at %1 s stopped playing").arg(at, 0, 'f', 3);
            if (std::optional<QString> failed = takeStarted(QStringLiteral("the build loaded anew"), at))
                return failed;
        }
        at = std::round((at + m_frame) / m_frame) * m_frame;
        m_shown.clear();
        if (std::optional<QString> failed = step(at, seen))
            return failed;
    }
    if (run.trailBeforePause > 0 && m_player.isPlaying() && at + run.trailBeforePause < m_duration - m_frame)
        if (std::optional<QString> failed = pauseTrailing(run.trailBeforePause))
            return failed;
    m_player.pause();
    if (const qint64 dropped = m_player.mediaPlayer().droppedFrames() - droppedBefore; dropped > 0)
        return QStringLiteral("%1 frames dropped while the clock waited for them").arg(dropped);
    return std::nullopt;
}

// The picture left on screen once paused is the frame of the paused moment, however far the shown
// frames trailed the clock.
std::optional<QString> PlayThrough::pauseTrailing(double trail)
{
    m_now += trail;
    m_player.pause();
    const double paused = m_player.currentTime();
    const auto covers = [&] {
        const std::optional<MediaPlayer::ShownFrame> &shown = m_player.mediaPlayer().shownFrame();
        // Times go through the media clock's time base: a millisecond is rounding, not a frame.
        return shown && shown->time <= paused + 1e-3 && paused < shown->time + m_frame;
    };
    if (harness::waitFor(covers))
        return std::nullopt;
    const std::optional<MediaPlayer::ShownFrame> &shown = m_player.mediaPlayer().shownFrame();
    return QStringLiteral("paused at %1 s, the picture stayed at %2 s")
        .arg(paused, 0, 'f', 3)
        .arg(shown ? shown->time : -1, 0, 'f', 3);
}
