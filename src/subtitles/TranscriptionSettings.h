#pragma once

// The transcription and bar-splitting settings. The editor state owns one; it reads and holds no
// settings until the transcription issue lands.

class TranscriptionSettings
{
public:
    TranscriptionSettings() = default;
    TranscriptionSettings(const TranscriptionSettings &) = delete;
    TranscriptionSettings &operator=(const TranscriptionSettings &) = delete;
};
