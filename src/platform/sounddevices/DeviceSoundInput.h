#pragma once

// A microphone through Qt Multimedia: a QAudioSource in push mode on a capture thread of its own,
// cut into buffers of 1024 frames in the device's preferred format. When the source stops with
// an error (the device was unplugged, the sound server went away) the input calls onEnded.

#include "platform/sound/SoundInput.h"

#include <QAudioDevice>
#include <QThread>

#include <memory>

class DeviceCapture;

class DeviceSoundInput : public SoundInput
{
public:
    // None when the device offers no usable format.
    static std::unique_ptr<DeviceSoundInput> open(const QAudioDevice &device);
    ~DeviceSoundInput() override;

    SoundInputFormat format() const override { return m_format; }
    Result<void> start(OnBuffer onBuffer, OnEnded onEnded) override;
    void stop() override;

private:
    DeviceSoundInput(const QAudioDevice &device, SoundInputFormat format);

    QAudioDevice m_device;
    SoundInputFormat m_format;
    QThread m_thread;
    DeviceCapture *m_capture = nullptr;
};
