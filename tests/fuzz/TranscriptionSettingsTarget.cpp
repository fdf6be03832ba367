// A workspace's settings/transcription.json, read back as a change on disk is read: by one
// settings object attached to the file. A file it cannot decode changes nothing; what it applies
// lies within the bar splitting's limits; values it accepts write back and read again the same.
#include "FuzzTarget.h"
#include "subtitles/TranscriptionSettings.h"

#include <QTemporaryDir>

namespace {

bool withinLimits(const TranscriptionSettings::Values &values)
{
    return values.maxWordsPerBar >= 1 && values.maxBarDuration >= 0.5 && values.pauseThreshold >= 0;
}

std::optional<QString> brokenRoundTrip(const TranscriptionSettings::Values &read)
{
    const std::optional<QByteArray> written = read.encoded();
    if (!written)
        return QStringLiteral("accepted settings cannot be written");
    const std::optional<TranscriptionSettings::Values> again
        = TranscriptionSettings::Values::decoded(*written);
    if (!again || !(*again == read))
        return QStringLiteral("written settings read back as other values");
    return std::nullopt;
}

} // namespace

std::optional<QString> fuzz::transcriptionSettings(const QByteArray &input)
{
    static const QTemporaryDir folder;
    static TranscriptionSettings settings;
    const QString path = folder.filePath(QStringLiteral("transcription.json"));
    if (!settings.fileURL())
        settings.attach(path);
    if (!putInput(path, input))
        return QStringLiteral("the settings file could not be written for the test");

    const TranscriptionSettings::Values before = settings.values();
    settings.reloadFromDisk();
    const std::optional<TranscriptionSettings::Values> read = TranscriptionSettings::Values::decoded(input);
    if (!read)
        return settings.values() == before
            ? std::nullopt
            : std::optional(QStringLiteral("a file not read changed the values"));
    if (!withinLimits(settings.values()))
        return QStringLiteral("the file brought values outside the limits");
    return brokenRoundTrip(*read);
}
