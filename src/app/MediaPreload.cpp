#include "MediaPreload.h"

#include "platform/av/FFmpegLibraries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

class FirstExposure : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the exposed window paints before the loading starts.
            QTimer::singleShot(0, this, [this] {
                av::preloadFFmpeg();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

namespace MediaPreload {

void afterFirstWindow(QCoreApplication &application)
{
    application.installEventFilter(new FirstExposure(&application));
}

} // namespace MediaPreload
