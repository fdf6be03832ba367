#pragma once

// The microphones the voiceover sheet offers, read afresh on every call from the sound inputs of
// the platform (SoundInputs.h). Linux has no stable numeric device id, so `id` numbers the
// devices of one listing from 1; `uid` is what is stored as the chosen input.

#include "AudioInputDevice.h"

#include <QList>

#include <optional>

namespace AudioInputs {

QList<AudioInputDevice> list();
// The first device of a fresh listing with `uid`.
std::optional<AudioInputDevice> device(const QString &uid);
// The input that records when no connected input is chosen.
std::optional<AudioInputDevice> defaultDevice();

} // namespace AudioInputs
