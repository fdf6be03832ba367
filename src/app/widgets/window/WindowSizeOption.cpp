#include "app/widgets/window/WindowSizeOption.h"

#include "app/SwitchValues.h"
#include "app/widgets/window/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// Set on a window once placed: a property dies with its window, so no later window is mistaken
// for it.
constexpr const char *placedProperty = "vistrel.windowSizePlaced";

bool takesPart(const QWindow &window)
{
    const Qt::WindowType type = window.type();
    return (type == Qt::Window || type == Qt::Dialog) && !window.transientParent() && !window.parent()
        && !window.flags().testFlag(Qt::FramelessWindowHint);
}

} // namespace

WindowSizeOption::WindowSizeOption(QSizeF size, QObject *parent)
    : QObject(parent)
    , m_size(size)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowSizeOption::place);
}

void WindowSizeOption::install()
{
    if (const std::optional<QSizeF> size = Launch::windowSizeOption(QCoreApplication::arguments()))
        new WindowSizeOption(*size, qGuiApp);
}

void WindowSizeOption::place(QWindow *window)
{
    if (!window || !takesPart(*window) || window->property(placedProperty).toBool())
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setProperty(placedProperty, true);
    const QRectF available = screen->availableGeometry();
    const bool resizable = WindowFrame::isResizable(*window);
    const QSizeF size
        = resizable ? m_size.boundedTo(available.size()) : QSizeF(WindowFrame::frame(*window).size());
    const QRect frame = WindowFrame::centred(size, available);
    // The asked size is the size, whatever minimum the window's content sets.
    if (resizable)
        WindowFrame::admitFrame(*window, frame);
    WindowFrame::setFrame(*window, frame);
}
