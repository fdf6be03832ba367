#pragma once

// The primary button's press, drags and release, and the hover, as a person's mouse sends them to
// a widget: each event carries the buttons held at that moment.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

struct PointerEvents
{
    QWidget &widget;

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) const
    {
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    void press(QPointF at) const { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void dragTo(QPointF at) const { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at) const { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void hover(QPointF at) const { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void leave() const
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
    // A press, one drag step to each point, and the release at the last.
    void drag(QPointF from, std::initializer_list<QPointF> through) const
    {
        press(from);
        QPointF last = from;
        for (const QPointF &point : through) {
            dragTo(point);
            last = point;
        }
        release(last);
    }
};
