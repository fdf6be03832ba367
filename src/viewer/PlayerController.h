#pragma once

// The preview player and the one source of the playhead time.
//
// The clock: `currentTime` is a free-running wall clock while one runs, else the idle time that
// seeks and loads set. A free run advances the playhead without playing media: with nothing loaded
// it runs without end; bounded, it stops by itself on the tick that reaches `duration` and then
// reports the end. A display timer (about 60 Hz, precise) calls every tick observer once per frame;
// tests may call tick() by hand instead.
//
// Playing a composition's media arrives with the player engine; until then a loaded composition
// only gives the clock its duration, and play() runs the clock over it.
//
// The current item is what the player plays: the loaded build's composition with the audio mix
// and video composition it is played with. Live edits swap those two in place, so a slider does
// not rebuild the composition; the next frames and sound follow the swapped values.
//
// Main thread only. Callbacks are called synchronously from the operation that causes them.

#include "render/BuiltComposition.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <optional>

class PlayerController : public QObject
{
    Q_OBJECT

public:
    // Monotonic seconds; the default reads a steady clock.
    using Clock = std::function<double()>;

    struct FreeRun
    {
        double time = 0;
        double startedAt = 0;
    };

    // The loaded composition as it is played.
    struct Item
    {
        av::Composition composition;
        std::optional<av::AudioMix> audioMix;
        av::VideoComposition videoComposition;
    };

    explicit PlayerController(QObject *parent = nullptr, Clock clock = {});

    // Present while a composition is loaded.
    const std::optional<Item> &currentItem() const { return m_item; }
    // Replace the current item's audio mix or video composition; nothing without a current item.
    void setAudioMix(std::optional<av::AudioMix> mix);
    void setVideoComposition(av::VideoComposition composition);
    // The media player's playback rate, 0 while paused. No media plays before the engine does.
    double rate() const { return 0; }

    double currentTime() const;
    double duration() const { return m_duration; }
    // Present while the clock runs freely.
    const std::optional<FreeRun> &freeRunStart() const { return m_freeRunStart; }
    bool isRunning() const { return m_freeRunStart.has_value(); }

    // Starts playback; with nothing to play (no media engine yet) it starts a free run, bounded
    // by `duration` unless `unbounded`. A free run already going is not restarted.
    void play(bool freeRunning = false, bool unbounded = false);
    // Ends a free run at `time`, or where it had got to; reports that playback stopped.
    void stopFreeRun(std::optional<double> time = std::nullopt);
    // Ends a free run and moves the playhead, clamped to 0 and, when something is loaded, to
    // `duration`. A time that is not finite is ignored.
    void seek(double time);
    // Installs a new build (or none) and keeps the playhead, or moves it to `seekTo`; loading
    // none returns the playhead to 0.
    void load(const std::optional<BuiltComposition> &built, std::optional<double> seekTo = std::nullopt);

    // One display frame: ends a bounded free run that reached `duration`, then calls every tick
    // observer.
    void tick();

    std::function<void(bool)> onPlayingChanged;
    std::function<void()> onReachedEnd;
    std::function<void(bool)> onScrubOverlayVisible;
    // Each client keeps its callback under its own key; no order is promised between them.
    QHash<QUuid, std::function<void()>> tickObservers;

    static constexpr int displayIntervalMs = 16;

signals:
    // The current item was asked for its frame at `time`; a paused viewer draws it again.
    void seeked(double time);

private:
    double freeRunTime() const;

    Clock m_clock;
    QTimer m_displayTimer;
    double m_duration = 0;
    double m_idleTime = 0;
    std::optional<FreeRun> m_freeRunStart;
    bool m_freeRunUnbounded = false;
    std::optional<Item> m_item;
};
