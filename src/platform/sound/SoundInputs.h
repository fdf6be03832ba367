#pragma once

// The sound inputs that can record: Qt Multimedia's audio inputs (SoundDevices.h), less the
// monitors of outputs that a sound server lists as inputs (PulseAudio's ".monitor" sources), and,
// only when VISTREL_TEST_SOUND_INPUT asks for them, the test inputs (TestSoundInput.h), listed
// first and the first of them standing as the default input.
//
// The list is read afresh on every call. Threads: the main thread, where Qt Multimedia keeps its
// device list.

#include "platform/sound/SoundInput.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct SoundInputInfo
{
    QString uid;
    QString name;

    bool operator==(const SoundInputInfo &) const = default;
};

namespace SoundInputs {

QList<SoundInputInfo> list();
std::optional<SoundInputInfo> defaultInput();
// The input with `uid`; the default input when `uid` is empty or names no connected input; none
// when there is no input at all or it offers no usable format.
std::unique_ptr<SoundInput> open(const QString &uid);

} // namespace SoundInputs
