#pragma once

// The media player under the player controller: it plays one item, the picture composed by the
// frame compositor and the sound mixed by the sound feeder into a sound sink. The sink and the
// feeder's thread are made at the first play: an editor that never plays opens no sound device.
//
// The clock: the sound played is the master clock. While playing, the time is the time playback
// started from plus the seconds the sink has played since; paused, it is where playback stopped or
// the last seek put it. A take (a play, a seek or a new item while playing) holds its clock and
// its sound at its start until the frame there is ready, and the few after it: decoding from a far
// keyframe, or the readers a take opens on a busy machine, would otherwise eat the take's first
// frames, which would never be shown or be shown late. The picture follows that
// clock (FramesAhead): it is never waited for, so it never trails the sound by more than the frame
// being composed. Each frame is shown when its moment comes, on a precise timer of the player's
// own, not on the controller's display tick. So that a cut does not make the frames before it
// late, the cuts of the coming two seconds have their readers opened and decoded to the cut on the
// frame source's own thread while the frames before them are composed.
//
// Seeks are exact: a seek asks the compositor for the frame at the target itself, and completes
// once it is composed and shown; while playing, the take restarts at the target's sample. A newer
// seek or a new item completes an older seek as not finished and its frame is not shown. While
// replaced compositors are still ending, a seek's frame is asked for only once they have ended,
// and only the newest seek's: a quick run of rebuilds then decodes for the last one alone. The
// player composes SDR pictures, HDR builds tone-mapped as still frames are: there is no HDR
// display path. Muting sets the sink's volume; the clock runs on.
//
// Threads: main thread. The compositor composes and the feeder reads on their own threads; their
// results come back to the main thread before they touch the player. A replaced item's
// compositor abandons its frames and ends on a thread of its own. The destructor stops the feeder
// and waits for the frames being composed.
// Failure: a source that cannot be read (deleted or truncated after the load) reports the item
// failed once, through onItemFailed; playback goes on with silence and the last frame shown.

#include "FramesAhead.h"
#include "PlayerItem.h"
#include "SoundFeeder.h"
#include "platform/sound/SoundSink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class FrameCompositor;
namespace av {
class CompositionFrameSource;
}

class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    struct ShownFrame
    {
        double time = 0;
        av::OutputFrame frame;
    };
    // Called once with true when the seek's frame is shown, with false when a newer seek or item
    // replaced it first.
    using SeekDone = std::function<void(bool finished)>;

    explicit MediaPlayer(SoundSink::Clock clock, QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Replaces the current item (or removes it), its playhead at `time`, and composes that frame.
    // Playing goes on with the new item; with none it stops.
    void replaceItem(std::optional<PlayerItem> item, double time);
    bool hasItem() const { return m_item.has_value(); }
    void setAudioMix(const std::optional<av::AudioMix> &mix);
    // The queued frames composed with the old composition are dropped; the next ones use this one.
    void setVideoComposition(const av::VideoComposition &composition);

    void play();
    void pause();
    // 1 while playing, else 0.
    double rate() const { return m_playing ? 1 : 0; }
    // Nothing without an item.
    void seek(double time, SeekDone done = {});
    double currentTime() const;
    double duration() const { return m_duration; }
    // Playing, with the clock held at the take's start until its first frames are ready.
    bool isStarting() const { return m_starting; }

    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    // One display frame: shows the frame for the clock and ends playback at the item's end. While
    // playing it is also called when the next frame is due.
    void advance();

    // The picture the viewer shows: the last frame shown.
    const std::optional<ShownFrame> &shownFrame() const { return m_shown; }
    // Pictures are composed at this size; the render size when empty.
    void setPictureSize(QSize size) { m_pictureSize = size; }
    qint64 droppedFrames() const { return m_frames.dropped(); }
    // Opened with its feeder at the first play (or here), so a player that never plays holds no
    // sound device and no feeding thread.
    SoundSink &sound();

    std::function<void(bool)> onPlayingChanged;
    std::function<void()> onReachedEnd;
    std::function<void(const QString &)> onItemFailed;

signals:
    void frameShown(double time);

private:
    QSize pictureSize() const;
    // Whether the item has pictures to compose.
    bool composes() const;
    // Whether the frame on screen is the one that covers `time`.
    bool showsFrameAt(double time) const;
    QFuture<Result<av::OutputFrame>> request(const av::MediaTime &time);
    void show(const av::MediaTime &time, const Result<av::OutputFrame> &frame);
    // Begins a take at `time`: its sound is read ahead, and its clock is held until the seek in
    // flight, if any, shows its frame.
    void startTake(double time);
    // The take's first frames are ready: the sound and the clock start at `time`.
    void runClock(double time);
    // A held take: runs its clock when its first frames are ready (or it waited long enough) and
    // says so, else looks again soon.
    bool startsNow();
    void stopPlaying();
    // Playing reached the item's end: it stops there and says so.
    void reachEnd();
    void failed(const QString &message);
    // Abandons the current compositor's frames and lets it end on the retiring thread, not the
    // main one.
    void retireCompositor();
    void compositorRetired();
    void requestSeekFrame(quint64 generation, const av::MediaTime &at, SeekDone done);
    // Completes the waiting seek, if any, as not finished from the event loop, as a replaced
    // seek's frame would.
    void dropWaitingSeek();

    SoundSink::Clock m_clock;
    // The sink outlives the feeder that writes into its queue.
    std::unique_ptr<SoundSink> m_sink;
    std::unique_ptr<SoundFeeder> m_feeder;
    std::optional<PlayerItem> m_item;
    std::unique_ptr<FrameCompositor> m_compositor;
    // The compositor's source, asked to prepare the cuts ahead; null with the compositor.
    av::CompositionFrameSource *m_source = nullptr;
    // A replaced compositor waits for the layer it is decoding; that wait happens here, so a
    // rebuild never blocks the main thread. Destroyed last of these: it waits for those too.
    QThreadPool m_retiring;
    // Compositors handed to m_retiring that have not ended yet, and the seek waiting for them.
    int m_retiringCount = 0;
    struct WaitingSeek
    {
        quint64 generation = 0;
        av::MediaTime at;
        SeekDone done;
    };
    std::optional<WaitingSeek> m_waitingSeek;
    FramesAhead m_frames;
    QTimer m_frameDue;
    std::optional<ShownFrame> m_shown;
    QSize m_pictureSize;
    double m_duration = 0;
    double m_position = 0;
    double m_anchorTime = 0;
    double m_anchorPlayed = 0;
    bool m_playing = false;
    bool m_starting = false;
    QElapsedTimer m_startHeld;
    // The newest seek's frame has not come back yet.
    bool m_seekInFlight = false;
    bool m_muted = false;
    bool m_failed = false;
    quint64 m_itemGeneration = 0;
    quint64 m_seekGeneration = 0;
};
