#pragma once

// The microphone level shown while the voiceover sheet is open. The editor state owns one,
// created at level 0 and not running; it opens no audio input until the recording issue wires
// one in.

class InputMonitor
{
public:
    InputMonitor() = default;
    InputMonitor(const InputMonitor &) = delete;
    InputMonitor &operator=(const InputMonitor &) = delete;

    float level() const { return 0; }
    bool isRunning() const { return false; }
};
