#pragma once

// A timeline view of a given size with a player on a clock the test moves, and the events a
// person's wheel and pinch send it.

#include "fixtures/Builders.h"
#include "timeline/widgets/TimelineView.h"
#include "viewer/PlayerController.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

class TimelineViewTest : public ::testing::Test
{
protected:
    TimelineViewTest()
        : player(nullptr, [this] { return now; })
    {
        view.resize(1000, 300);
        view.setPlayer(&player);
    }

    void wheel(QPoint pixels, QPoint angle = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               double x = 500)
    {
        QWheelEvent event(QPointF(x, 100), QPointF(x, 100), pixels, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }

    void pinch(double magnification, double x = 500)
    {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                  QPointF(x, 100), QPointF(x, 100), QPointF(x, 100), magnification,
                                  QPointF());
        QApplication::sendEvent(&view, &event);
    }

    // A video track with one clip of `seconds`.
    static Project lasting(double seconds)
    {
        return make::project({make::track(TrackKind::video, {make::clip(0, seconds)})});
    }

    double now = 0;
    PlayerController player;
    TimelineView view;
};
