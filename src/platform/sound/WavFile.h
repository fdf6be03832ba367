#pragma once

// The frames and format of a PCM WAV file (integer 8, 16 or 32 bits, or 32-bit float), read
// whole; the test sound input plays them.

#include "platform/sound/SoundInput.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct WavFile
{
    SoundInputFormat format;
    QByteArray frames;

    // None when the file cannot be read or holds another kind of sound.
    static std::optional<WavFile> read(const QString &path);
};
