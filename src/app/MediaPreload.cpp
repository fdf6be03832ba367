#include "MediaPreload.h"

#include "platform/av/libraries/FFmpegLibraries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

class FirstExposure : public QObject
{
public:
    using QObject::QObject;

    // Runs `work` once the first window has been shown: now, if it has.
    void then(std::function<void()> work)
    {
        if (m_happened)
            work();
        else
            m_waiting.append(std::move(work));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so that the exposed window paints first.
            QTimer::singleShot(0, this, [this] {
                m_happened = true;
                for (const std::function<void()> &work : std::exchange(m_waiting, {}))
                    work();
            });
        }
        return false;
    }

private:
    bool m_happened = false;
    QList<std::function<void()>> m_waiting;
};

} // namespace

namespace MediaPreload {

std::function<void(std::function<void()>)> afterFirstWindow(QCoreApplication &application)
{
    auto *exposure = new FirstExposure(&application);
    application.installEventFilter(exposure);
    // Queued first, the load goes before the rest of what waits for the window.
    exposure->then(av::preloadFFmpeg);
    return [exposure = QPointer<FirstExposure>(exposure)](std::function<void()> work) {
        if (exposure)
            exposure->then(std::move(work));
    };
}

} // namespace MediaPreload
