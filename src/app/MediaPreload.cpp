#include "MediaPreload.h"

#include "editor/EditorHooks.h"
#include "platform/av/FFmpegLibraries.h"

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
    FirstExposure(MediaPreload::FFmpegLoad load, QObject *parent)
        : QObject(parent)
        , m_load(load)
    {
    }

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
                if (m_load == MediaPreload::FFmpegLoad::afterFirstWindow)
                    av::preloadFFmpeg();
                for (const std::function<void()> &work : std::exchange(m_waiting, {}))
                    work();
            });
        }
        return false;
    }

private:
    MediaPreload::FFmpegLoad m_load;
    bool m_happened = false;
    QList<std::function<void()>> m_waiting;
};

} // namespace

namespace MediaPreload {

void afterFirstWindow(QCoreApplication &application, FFmpegLoad load)
{
    if (load == FFmpegLoad::atOnce)
        av::preloadFFmpeg();
    auto *exposure = new FirstExposure(load, &application);
    application.installEventFilter(exposure);
    editorHooks().afterFirstWindow
        = [exposure = QPointer<FirstExposure>(exposure)](std::function<void()> work) {
              if (exposure)
                  exposure->then(std::move(work));
          };
}

} // namespace MediaPreload
