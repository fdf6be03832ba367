/*
 * Builds a top-level window around one content widget and turns each close request into a hide, so
 * the same object can be shown again. The free functions below place it, and any other widget, by
 * its outer frame.
 */
#include "app/widgets/window/KeptWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

KeptWindow::KeptWindow(const QString &title, QSize size, Sizing sizing, QWidget *content)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | (sizing == Sizing::resizable ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (sizing == Sizing::fixed)
        setFixedSize(size);
    else
        resize(size);
    centreOnScreen(*this);
}

void KeptWindow::closeEvent(QCloseEvent *event)
{
    // An accepted close event would let Qt close the window itself. Receivers of closed() find it
    // already hidden.
    event->ignore();
    hide();
    emit closed();
}

QRect primaryScreenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOn(QWidget &window, const QRect &area)
{
    if (area.isEmpty())
        return;
    // In an area of 1920 by 1040 at the origin, a frame of 800 by 600 lands at 560, 220.
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

void centreOnScreen(QWidget &window)
{
    centreOn(window, primaryScreenArea());
}
