#include "Screenshot.h"

#include "fixtures/desktop/Screen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace desktop {

QString screenshot(const QString &name)
{
    const QDir folder(QStringLiteral(VISTREL_DESKTOP_SCREENSHOTS));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // A window just shown may still be drawing: the screen is grabbed until two grabs agree.
    QByteArray previous;
    for (int grab = 0; grab < 20; ++grab) {
        QFile::remove(path);
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
             QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"),
             QStringLiteral("x11grab"), QStringLiteral("-i"), qEnvironmentVariable("DISPLAY"),
             QStringLiteral("-frames:v"), QStringLiteral("1"), path});
        QFile picture(path);
        if (!picture.open(QIODevice::ReadOnly))
            return {};
        const QByteArray now = picture.readAll();
        if (now == previous)
            break;
        previous = now;
        QCoreApplication::processEvents();
    }
    return path;
}

} // namespace desktop
