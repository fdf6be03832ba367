/*
 * Reads and sets window geometry with the frame included, translating between frame and content
 * sizes by the window's margins. setFrame and admitFrame look up the window's widget first and
 * work on that, falling back to the QWindow. A caller that must override size limits calls
 * admitFrame before setFrame, or the old limits would still bind the resize.
 */
#include "app/widgets/window/WindowFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace WindowFrame {

QRect frame(const QWindow &window)
{
    return window.frameGeometry();
}

bool isResizable(const QWindow &window)
{
    // A difference on one axis is enough to count as resizable.
    return window.minimumSize() != window.maximumSize();
}

QWidget *widget(const QWindow &window)
{
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == &window)
            return candidate;
    }
    return nullptr;
}

QWindow *largest()
{
    QWindow *target = nullptr;
    qint64 largestArea = 0;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (!window->isVisible() || !widget(*window) || type == Qt::Tool || type == Qt::Popup
            || type == Qt::ToolTip)
            continue;
        const QRect bounds = frame(*window);
        // Widened before multiplying, so the product is not computed in int.
        const qint64 area = qint64(bounds.width()) * bounds.height();
        if (!target || area > largestArea) {
            target = window;
            largestArea = area;
        }
    }
    return target;
}

QRect centred(QSizeF size, const QRectF &area)
{
    // A 1001 px width centred at x 960 spans 459.5 to 1460.5 and is aligned outward to 459 to
    // 1461, 1002 px.
    const QPointF topLeft = area.center() - QPointF(size.width(), size.height()) * 0.5;
    return QRectF(topLeft, size).toAlignedRect();
}

void setFrame(QWindow &window, const QRect &frame)
{
    const QSize content = frame.size().shrunkBy(window.frameMargins());
    if (QWidget *owner = widget(window)) {
        // QWidget's resize takes the size without the frame, while move takes the frame's corner.
        owner->resize(content);
        owner->move(frame.topLeft());
        return;
    }
    window.resize(content);
    window.setFramePosition(frame.topLeft());
}

void admitFrame(QWindow &window, const QRect &frame)
{
    const QSize content = frame.size().shrunkBy(window.frameMargins());
    QWidget *owner = widget(window);
    if (!owner) {
        window.setMinimumSize(window.minimumSize().boundedTo(content));
        window.setMaximumSize(window.maximumSize().expandedTo(content));
        return;
    }
    // For a minimum of 1000 × 780 and content of 800 × 900 the excess is 200 × 0, so just the
    // width is lowered.
    const QSize excess = (owner->minimumSize() - content).expandedTo(QSize(0, 0));
    owner->setMinimumSize(owner->minimumSize() - excess);
    owner->setMaximumSize(owner->maximumSize().expandedTo(content));
    const auto *main = qobject_cast<QMainWindow *>(owner);
    if (QWidget *central = main ? main->centralWidget() : nullptr)
        central->setMinimumSize((central->minimumSize() - excess).expandedTo(QSize(0, 0)));
}

} // namespace WindowFrame
