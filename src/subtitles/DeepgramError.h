#pragma once

// The transcription client's own failures. The user reads each message exactly as it stands.

#include "model/Result.h"

namespace DeepgramError {

inline Error noAudio()
{
    return Error {QStringLiteral("There is no audio to transcribe.")};
}

inline Error noWords()
{
    return Error {QStringLiteral("Deepgram returned no words. Is there speech in this video?")};
}

inline Error couldNotPrepare(const QString &description)
{
    return Error {QStringLiteral("Couldn't prepare the audio: ") + description};
}

inline Error couldNotEncode(const QString &description)
{
    return Error {QStringLiteral("Couldn't encode the audio: ") + description};
}

} // namespace DeepgramError
