#pragma once

// The microphone level shown while the voiceover sheet is open: its own sound input, separate
// from the recorder's, and a smoothed level that rises to a higher peak at once and otherwise
// falls as 0.15 × peak + 0.85 × level, once per captured buffer.
//
// States: stopped (no input, not running, level 0 after a stop) and running. start() always
// passes through stopped, so at most one input is open; a start that finds no usable input or
// cannot start it stays stopped without a word (the sheet then says "No signal").
//
// Threads: main thread; the input's capture thread only computes a buffer's peak and queues it
// to push(), through an object that dies with the monitor.

#include "platform/Observed.h"

#include <QObject>
#include <QString>

#include <memory>

class SoundInput;

class InputMonitor
{
public:
    InputMonitor();
    ~InputMonitor();
    InputMonitor(const InputMonitor &) = delete;
    InputMonitor &operator=(const InputMonitor &) = delete;

    Observed<float> level {0.0f};
    Observed<bool> isRunning {false};

    // Monitors the input with `deviceUID`, else the default input.
    void start(const QString &deviceUID);
    void stop();
    // Folds one buffer's peak into the level.
    void push(float peak);

private:
    std::unique_ptr<SoundInput> m_input;
    std::unique_ptr<QObject> m_mainThread;
};

// The smoothing rule of every input level: a higher peak at once, else a fall towards it.
float smoothedLevel(float level, float peak);
