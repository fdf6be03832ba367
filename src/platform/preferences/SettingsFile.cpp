#include "platform/preferences/SettingsFile.h"

#include "platform/files/RegularFile.h"

#include <cerrno>

namespace {

// Far beyond any settings file a person writes; a bigger one is not a settings file.
constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;

} // namespace

SettingsFileBytes readSettingsFile(const QString &path, const std::optional<QByteArray> &lastWritten)
{
    Result<QByteArray, int> read = RegularFile::readOrErrno(path, kMaxSettingsBytes);
    if (!read)
        return {std::nullopt,
                read.error() == ENOENT ? SettingsFileState::missing : SettingsFileState::malformed};
    if (lastWritten && *read == *lastWritten)
        return {std::nullopt, SettingsFileState::ignored};
    return {std::move(read).value(), SettingsFileState::changed};
}
