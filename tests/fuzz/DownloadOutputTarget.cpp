// yt-dlp's printed output, read as the reel downloader reads a finished run into the clone's
// folder. The folder holds the download, its leftovers, a symbolic link and a subfolder; a file
// outside lies beside it. "@folder@" in the input stands for the folder's path, so that inputs can
// name files in it. A run that succeeded gives a regular file directly in the folder, never a link
// or a file outside, with a duration that is absent or positive and finite; the same bytes as the
// error output of a failed run give yt-dlp's sentence.
#include "FuzzTarget.h"
#include "templates/ReelDownloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The clone's folder "reel" inside a scratch folder, made once.
QString cloneFolder()
{
    static const QTemporaryDir scratch;
    static const QString folder = [] {
        const QDir root(scratch.path());
        root.mkpath(QStringLiteral("reel/nested"));
        const QDir reel(root.filePath(QStringLiteral("reel")));
        for (const QString &name : {QStringLiteral("reel.mp4"), QStringLiteral("reel.info.json"),
                                    QStringLiteral("reel.mp4.part"), QStringLiteral("nested/inner.mp4")})
            putInput(reel.filePath(name), "media");
        putInput(root.filePath(QStringLiteral("outside.mp4")), "media");
        QFile::link(root.filePath(QStringLiteral("outside.mp4")), reel.filePath(QStringLiteral("link.mp4")));
        return reel.path();
    }();
    return folder;
}

bool liesDirectlyIn(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    return info.isFile() && !info.isSymLink()
        && info.canonicalPath() == QFileInfo(folder).canonicalFilePath();
}

} // namespace

std::optional<QString> fuzz::downloadOutput(const QByteArray &input)
{
    const QString folder = cloneFolder();
    const QByteArray printed = QByteArray(input).replace("@folder@", folder.toUtf8());

    const Result<ReelDownloader::Download> fetched = ReelDownloader::downloaded({0, printed, {}}, folder, {});
    if (!fetched) {
        if (fetched.error().message.isEmpty())
            return QStringLiteral("a finished run refused without a sentence");
    } else if (!liesDirectlyIn(fetched->file, folder)) {
        return QStringLiteral("the download names a file outside the folder: ") + fetched->file;
    } else if (fetched->duration && !(std::isfinite(*fetched->duration) && *fetched->duration > 0)) {
        return QStringLiteral("the download states a duration that is not a positive number");
    }

    const Result<ReelDownloader::Download> failed = ReelDownloader::downloaded({1, {}, printed}, folder, {});
    if (failed || !failed.error().message.startsWith(QStringLiteral("yt-dlp could not fetch the reel: ")))
        return QStringLiteral("a failed run does not give yt-dlp's sentence");
    return std::nullopt;
}
