#pragma once

// A settings file shared by the editor and anyone else who edits it: reading it back after our own
// write must not count as news, and a file that is gone or unreadable leaves the values alone. A
// folder, named pipe or device in its place, or a file above 16 MiB, is unreadable: never waited on.

#include <QByteArray>
#include <QString>

#include <optional>

// What reading the attached file did: applied a differing or an equal content, passed over the
// store's own bytes (or content the store ignores), found no file, or found one it cannot read
// or decode.
enum class SettingsFileState { changed, same, ignored, missing, malformed };

struct SettingsFileBytes
{
    // Present when the file holds bytes the store has not written itself.
    std::optional<QByteArray> bytes;
    // Why there are no bytes: missing, malformed (unreadable) or ignored (our own write).
    SettingsFileState state = SettingsFileState::missing;
};

SettingsFileBytes readSettingsFile(const QString &path, const std::optional<QByteArray> &lastWritten);
