#include "ImageFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString pngSuffix = QStringLiteral("png");

QString outPath(QString out, const ImagePlace &place)
{
    if (out == QLatin1String("~") || out.startsWith(QLatin1String("~/")))
        out = place.homeFolder + out.mid(1);
    QString path = QDir::cleanPath(QDir(place.currentFolder).absoluteFilePath(out));
    if (QFileInfo(path).suffix().toLower() != pngSuffix)
        path += QLatin1Char('.') + pngSuffix;
    return path;
}

QString defaultPath(const CLIInvocation &invocation, const ImagePlace &place)
{
    const QString folder
        = place.workspace ? place.currentFolder + QLatin1String("/cache/frames") : place.temporaryFolder;
    QString stamp = place.now.toUTC().toString(Qt::ISODate).remove(QLatin1Char(':'));
    if (place.number >= 2)
        stamp += QLatin1Char('-') + QString::number(place.number);
    const QString name = QString(invocation.name).replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral("%1/%2-%3.png").arg(folder, name, stamp);
}

Error writeFailure(const QString &path, const QString &reason)
{
    return Error {QStringLiteral("Could not write %1: %2").arg(path, reason)};
}

Error systemFailure(const QString &path, int cause)
{
    return writeFailure(path, QString::fromLocal8Bit(std::strerror(cause)));
}

enum class Existing { replace, keep };

// Writes the bytes into a file made at `path`; with `keep`, a file already there fails with EEXIST
// and is left alone. The errno of the failure, or 0.
int writeBytes(const QString &path, const QByteArray &bytes, Existing existing)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (existing == Existing::keep ? O_EXCL : O_TRUNC);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0)
        return errno;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count
            = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int cause = errno;
            ::close(fd);
            return cause;
        }
        written += count;
    }
    return ::close(fd) != 0 ? errno : 0;
}

Result<void> makeFolder(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFileInfo(path).path().toStdString()), error);
    if (error)
        return writeFailure(path, QString::fromStdString(error.message()));
    return {};
}

} // namespace

namespace CLIClient {

QString imagePath(const CLIInvocation &invocation, int index, int count, const ImagePlace &place)
{
    QString path = invocation.out ? outPath(*invocation.out, place) : defaultPath(invocation, place);
    if (count >= 2)
        path = QStringLiteral("%1.%2.png").arg(path.chopped(pngSuffix.size() + 1)).arg(index + 1);
    return path;
}

Result<void> writeImage(const QString &path, const QByteArray &bytes)
{
    if (const Result<void> folder = makeFolder(path); !folder)
        return folder;
    if (const int cause = writeBytes(path, bytes, Existing::replace))
        return systemFailure(path, cause);
    return {};
}

Result<QString> saveImage(const CLIInvocation &invocation, int index, int count, ImagePlace &place,
                          const QByteArray &bytes)
{
    QString path = imagePath(invocation, index, count, place);
    if (invocation.out) {
        if (const Result<void> written = writeImage(path, bytes); !written)
            return written.error();
        return path;
    }
    if (const Result<void> folder = makeFolder(path); !folder)
        return folder.error();
    for (;;) {
        const int cause = writeBytes(path, bytes, Existing::keep);
        if (cause == 0)
            return path;
        if (cause != EEXIST)
            return systemFailure(path, cause);
        ++place.number;
        path = imagePath(invocation, index, count, place);
    }
}

} // namespace CLIClient
