/*
 * Hosts one content widget in a top-level window that survives closing: a close request hides it
 * and emits closed(), so the same object can be shown again.
 */
#include "KeptWindow.h"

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
    // Comes after sizing, because the position is worked out from the window's size.
    centreOnScreen(*this);
}

void KeptWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
    emit closed();
}

void centreOnScreen(QWidget &window)
{
    // On a free area of 1920 × 1040 at the origin, a 400 × 300 frame lands at (760, 370).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
