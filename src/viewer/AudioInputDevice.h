#pragma once

#include <QString>

#include <cstdint>

// A connected microphone as the voiceover sheet offers it.
struct AudioInputDevice
{
    uint32_t id = 0;
    QString uid;
    QString name;

    bool operator==(const AudioInputDevice &) const = default;
};
