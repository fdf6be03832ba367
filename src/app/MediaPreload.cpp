#include "MediaPreload.h"

#include "editor/EditorHooks.h"
#include "platform/av/FFmpegLibraries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <QCoroSignal>

namespace {

class FirstExposure : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool happened() const { return m_happened; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the exposed window paints first.
            QTimer::singleShot(0, this, [this] {
                m_happened = true;
                av::preloadFFmpeg();
                emit shown();
            });
        }
        return false;
    }

signals:
    void shown();

private:
    bool m_happened = false;
};

// A parameter, not a capture: the coroutine's frame keeps its own copy.
QCoro::Task<> shown(QPointer<FirstExposure> exposure)
{
    if (exposure && !exposure->happened())
        co_await qCoro(exposure.data(), &FirstExposure::shown);
}

} // namespace

namespace MediaPreload {

void afterFirstWindow(QCoreApplication &application)
{
    auto *exposure = new FirstExposure(&application);
    application.installEventFilter(exposure);
    editorHooks().firstWindowShown
        = [exposure = QPointer<FirstExposure>(exposure)] { return shown(exposure); };
}

} // namespace MediaPreload

#include "MediaPreload.moc"
