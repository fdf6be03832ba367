#pragma once

// Captures a voiceover from the microphone into a file. The editor state owns one, created with
// no audio engine, no output file and no level callback; it records nothing until the recording
// issue wires the audio input in.

class VoiceoverRecorder
{
public:
    VoiceoverRecorder() = default;
    VoiceoverRecorder(const VoiceoverRecorder &) = delete;
    VoiceoverRecorder &operator=(const VoiceoverRecorder &) = delete;

    bool isRecording() const { return false; }
};
