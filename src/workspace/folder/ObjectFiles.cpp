/*
 * Reads and writes small text files whole. Reading gives an object or nothing, without the reason,
 * so a caller that must tell a missing file from an unreadable one asks occupied() as well.
 */
#include "workspace/folder/ObjectFiles.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Far beyond any such file a person writes; a bigger file is not one.
constexpr qint64 kMaxObjectFileBytes = 16 * 1024 * 1024;

} // namespace

namespace Workspace {

std::optional<JSONValue::Object> readObjectFile(const QString &path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMaxObjectFileBytes);
    if (!bytes)
        return std::nullopt;
    const Result<JSONValue> parsed
        = JSONValue::parse(std::string_view(bytes->constData(), size_t(bytes->size())));
    // Valid JSON with an array or a number at its top is turned away here just like a parse error.
    if (!parsed || !parsed->members())
        return std::nullopt;
    return *parsed->members();
}

bool occupied(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QByteArray objectFileText(const JSONValue::Object &object)
{
    return (JSONValue(object).pretty() + QLatin1Char('\n')).toUtf8();
}

Result<void> writeWhenChanged(const QString &path, const QByteArray &text)
{
    // The new text's size serves as the read limit, since a longer file differs anyway. A read
    // that gives nothing never equals `text`, so a missing file gets written.
    if (RegularFile::read(path, text.size()) == text)
        return {};
    if (Result<void> written = AtomicFile::write(path, text); !written)
        return Error {QStringLiteral("Could not write %1: %2").arg(path, written.error().message)};
    return {};
}

} // namespace Workspace
