/*
 * Lays a translucent shadow colour over a window from construction on, and takes the window's new
 * size from an event filter on it.
 */
#include "WindowDimmer.h"

#include "kit/Palette.h"

#include <QEvent>
#include <QPainter>

namespace kit {

namespace {

constexpr double dimming = 0.35;

} // namespace

WindowDimmer::WindowDimmer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("SheetDimmer"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

bool WindowDimmer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only watched; false lets the window handle its resize too.
    return false;
}

void WindowDimmer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour(Colour::shadow, dimming));
}

} // namespace kit
