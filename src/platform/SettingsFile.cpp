/*
 * Reads the whole file and sorts the outcome into four cases; only a changed file returns bytes.
 */
#include "SettingsFile.h"

#include <QFile>

SettingsFileBytes readSettingsFile(const QString &path, const std::optional<QByteArray> &lastWritten)
{
    QFile file(path);
    if (!file.exists())
        return {std::nullopt, SettingsFileState::missing};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, SettingsFileState::malformed};
    QByteArray bytes = file.readAll();
    // Bytes equal to `lastWritten` carry no news for the caller; without a `lastWritten`, any
    // readable content counts as changed.
    if (lastWritten && bytes == *lastWritten)
        return {std::nullopt, SettingsFileState::ignored};
    return {std::move(bytes), SettingsFileState::changed};
}
