#pragma once

// The sound waiting for a sound sink: interleaved stereo float frames at 48 kHz, written by the
// player's sound worker and taken by whatever plays them (a device's pull, or the null sink's
// clock). Positions count frames since the queue was made: `written` is where the next written
// frame lies, `taken` where the next taken one does. When the taker gets ahead of the writer it
// gets silence (one underrun per run of it), and sound written for moments already past is
// dropped, so the frames taken stay on time. Silence before any sound (at the start, after a
// flush) is no underrun. Volume is applied as frames are taken, so a change
// reaches the very next frame.
//
// Threads: every operation may be called from any thread; one mutex guards the queue.

#include <QtGlobal>

#include <deque>
#include <mutex>

class SoundQueue
{
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    // Appends `count` frames (`count` × channels floats); the part already past is dropped.
    void write(const float *frames, qsizetype count);
    // Takes `count` frames into `out`, silence where none were written.
    void take(float *out, qsizetype count);
    // Forgets what is queued: the next frame written is played next.
    void flush();
    // No more sound comes until the next flush: running dry now is the end, not an underrun.
    void finish();
    qsizetype queuedFrames() const;
    void setVolume(float volume);
    float volume() const;
    qint64 underruns() const;

private:
    mutable std::mutex m_lock;
    std::deque<float> m_samples;
    qint64 m_written = 0;
    qint64 m_taken = 0;
    float m_volume = 1;
    qint64 m_underruns = 0;
    // Silence before the first sound, or after a flush, is a start, not an underrun.
    bool m_starved = true;
    bool m_finished = false;
};
