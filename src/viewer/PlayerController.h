#pragma once

// The preview player and the one source of the playhead time.
//
// Two players: the media player (MediaPlayer.h) plays the loaded build's composition, picture and
// sound, with the sound played as its clock; the muted scrub player (ScrubPlayer.h) shows frames
// of a raw source file while a clip edge is trimmed. Besides them runs a free run: a wall clock
// that advances the playhead without playing media, when nothing is loaded and while a voiceover
// is recorded past the end. A display timer (about 60 Hz, precise: the stand-in for the screen's
// display link) calls every tick observer once per frame; tests may call tick() by hand instead.
//
// The playhead, first rule that applies: a free run's clock (stopped at `duration` when bounded);
// the newest seek target asked for; the target of the seek in flight; the media player's time
// within 0...duration; else the idle time that seeks and loads set. Seeks are coalesced: at most
// one is in the media player at a time and only the newest target waits behind it. Every load
// counts a generation; completions of seeks issued before it change nothing. The scrub player
// does the same with its own generation, counted per file.
//
// Pausing, for every caller, is stopFreeRun() then pause(). Playback counts as running while
// rate() is not 0 or a free run goes.
//
// The current item is what the media player plays: the loaded build's composition with the audio
// mix and video composition it is played with. Live edits swap those two in place, so a slider
// does not rebuild the composition; the next frames and sound follow the swapped values.
//
// Main thread only. Callbacks are called from the operation that causes them, or from the main
// thread's event loop when the media player reports (a seek's frame, the end, a failure).
// Failure: a failed item is logged as "Player item failed: %s" and kept.

#include "MediaPlayer.h"
#include "ScrubPlayer.h"
#include "model/json/IDKey.h"
#include "render/composition/BuiltComposition.h"
#include "render/media/LoadedAsset.h"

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
    // Monotonic seconds; the default reads a steady clock. The null sound sink runs on it too.
    using Clock = std::function<double()>;
    using Item = PlayerItem;

    struct FreeRun
    {
        double time = 0;
        double startedAt = 0;
    };

    explicit PlayerController(QObject *parent = nullptr, Clock clock = {});
    ~PlayerController() override;

    // Present while a composition is loaded.
    const std::optional<Item> &currentItem() const { return m_item; }
    // Replace the current item's audio mix or video composition; nothing without a current item.
    void setAudioMix(std::optional<av::AudioMix> mix);
    void setVideoComposition(av::VideoComposition composition);
    // The media player's playback rate, 0 while paused.
    double rate() const { return m_media.rate(); }
    bool isPlaying() const { return rate() != 0 || m_freeRunStart; }

    double currentTime() const;
    double duration() const { return m_duration; }
    // Present while the clock runs freely.
    const std::optional<FreeRun> &freeRunStart() const { return m_freeRunStart; }
    bool isRunning() const { return m_freeRunStart.has_value(); }

    // Plays the loaded composition from the playhead (from the start when the playhead is at its
    // end); with nothing loaded, or when `freeRunning`, starts a free run, bounded by `duration`
    // unless `unbounded`. A free run already going is not restarted.
    void play(bool freeRunning = false, bool unbounded = false);
    // Pauses the media player; a free run goes on (stop it first).
    void pause();
    // Ends a free run at `time`, or where it had got to; reports that playback stopped.
    void stopFreeRun(std::optional<double> time = std::nullopt);
    // Ends a free run and moves the playhead, clamped to 0 and, when something is loaded, to
    // `duration`. A time that is not finite is ignored.
    void seek(double time);
    // Installs a new build (or none) and keeps the playhead, or moves it to `seekTo`; loading
    // none returns the playhead to 0. Playing goes on in the new build; a bounded free run ends, an
    // unbounded one goes on unless `seekTo` moves the playhead.
    void load(const std::optional<BuiltComposition> &built, std::optional<double> seekTo = std::nullopt);

    // The main player's sound is silent while muted; the clock runs on.
    void setMuted(bool muted) { m_media.setMuted(muted); }
    bool isMuted() const { return m_media.isMuted(); }

    // Shows the frame of `asset` at `sourceTime`, kept inside the file, on the scrub player.
    void showScrubFrame(const LoadedAsset &asset, double sourceTime);
    // Withdraws the scrub picture; a scrub seek in flight completes without showing it again.
    void hideScrubFrame();

    // One display frame: ends a bounded free run that reached `duration`, shows the media
    // player's frame for the clock, then calls every tick observer.
    void tick();

    MediaPlayer &mediaPlayer() { return m_media; }
    const MediaPlayer &mediaPlayer() const { return m_media; }
    const ScrubPlayer &scrubPlayer() const { return m_scrub; }

    std::function<void(bool)> onPlayingChanged;
    std::function<void()> onReachedEnd;
    std::function<void(bool)> onScrubOverlayVisible;
    // Each client keeps its callback under its own key; no order is promised between them.
    IDHash<std::function<void()>> tickObservers;

    static constexpr int displayIntervalMs = 16;
    // Playback asked for this close to the end starts again from the beginning.
    static constexpr double restartWindow = 0.005;

signals:
    // The current item was asked for its frame at `time`; a paused viewer draws it again.
    void seeked(double time);

private:
    double freeRunTime() const;
    void performSeek(double time);
    void performScrubSeek(double time);
    void reportPlaying(bool playing);

    Clock m_clock;
    MediaPlayer m_media;
    ScrubPlayer m_scrub;
    QTimer m_displayTimer;
    double m_duration = 0;
    double m_idleTime = 0;
    std::optional<FreeRun> m_freeRunStart;
    bool m_freeRunUnbounded = false;
    std::optional<Item> m_item;
    quint64 m_generation = 0;
    // Counts seeks sent to the media player; only the newest one's completion ends the flight.
    quint64 m_seekNumber = 0;
    bool m_seekInFlight = false;
    std::optional<double> m_seekTarget;
    std::optional<double> m_pendingSeek;
    std::optional<QUuid> m_scrubAssetID;
    bool m_scrubWanted = false;
    bool m_scrubSeekInFlight = false;
    std::optional<double> m_scrubPending;
    quint64 m_scrubGeneration = 0;
};
