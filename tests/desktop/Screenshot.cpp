#include "Screenshot.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace desktop {

QString screenshot(const QString &name)
{
    const QDir folder(QStringLiteral(VISTREL_DESKTOP_SCREENSHOTS));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // A window just shown may still be drawing: the whole screen, every program's windows on it, is
    // grabbed until two grabs agree. One that never rests (a movie playing) is kept as last seen.
    QImage picture;
    int agreeing = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QImage seen = screen->grabWindow(0).toImage();
            agreeing = !seen.isNull() && seen == picture ? agreeing + 1 : 0;
            picture = seen;
            return agreeing >= 1;
        },
        5000);
    return !picture.isNull() && picture.save(path) ? path : QString();
}

} // namespace desktop
