#pragma once

// The stand-in microphone for tests and benchmarks, offered only when VISTREL_TEST_SOUND_INPUT
// names one or more sources, separated by ';': "tone" (a 440 Hz sine at half scale, 48 kHz mono
// float) or the path of a PCM WAV file. It delivers its frames at real-time pace on a thread of
// its own, like a microphone. A file input ends where its file ends, as an unplugged microphone
// does; the tone never ends.

#include "platform/sound/SoundInput.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class TestSoundInput : public SoundInput
{
public:
    static constexpr const char *variable = "VISTREL_TEST_SOUND_INPUT";

    // The input that `source` names; none when a file cannot be read as PCM WAV.
    static std::unique_ptr<TestSoundInput> open(const QString &source);
    // What the input list calls the input of `source`.
    static QString nameOf(const QString &source);
    ~TestSoundInput() override;

    SoundInputFormat format() const override { return m_format; }
    Result<void> start(OnBuffer onBuffer, OnEnded onEnded) override;
    void stop() override;

private:
    TestSoundInput(SoundInputFormat format, QByteArray frames, bool endless);
    void run(OnBuffer onBuffer, OnEnded onEnded);
    QByteArray nextBuffer();

    SoundInputFormat m_format;
    QByteArray m_frames;
    bool m_endless = false;
    qsizetype m_position = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};
