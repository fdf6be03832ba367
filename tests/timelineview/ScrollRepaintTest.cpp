// A scroll moves the pixels the window holds and repaints only what that uncovers: after every step
// the window shows what a full paint of the view draws, pixel for pixel, while each step painted a
// small part of the view.

#include "TimelineViewFixture.h"

#include <QPaintEvent>
#include <QScreen>
#include <QTest>

namespace {

// Keeps the area of the last paint the window gave the view.
class PaintedArea : public QObject
{
public:
    qint64 area = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            area = 0;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                area += qint64(rect.width()) * rect.height();
        }
        return false;
    }
};

class ScrollRepaintTest : public TimelineViewTest
{
protected:
    ScrollRepaintTest()
    {
        // Past the view both ways: a subtitles row, a text, a long clip drawn in three pieces, short
        // clips, levels, and an empty row whose hint stays in the middle of the view.
        QList<Track> tracks {
            make::subtitles(QStringLiteral("S"),
                            {make::bar(0.5, 2.2, QStringLiteral("A caption")),
                             make::bar(9, 11.5, QStringLiteral("Another one"))}),
            make::track(TrackKind::text, {make::text(1, 3, QStringLiteral("Title"))}),
            make::track(TrackKind::video, {make::clip(0.3, 14.1), make::clip(15, 2)}),
            make::track(TrackKind::audio, {make::clip(2.05, 3), make::clip(8, 9.3)}),
            make::track(TrackKind::audio),
        };
        for (int i = 0; i < 4; ++i)
            tracks.append(make::track(TrackKind::video, {make::clip(i * 1.7, 1.2), make::clip(6 + i, 4.4)}));
        view.setProject(make::project(tracks));
        view.setSelection(tracks[2].clips[0].id);
        player.seek(4.4);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.installEventFilter(&painted);
        paintMarked();
    }

    // What the window's next update request would paint, painted now.
    void paintMarked()
    {
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(&view, &request);
    }

    QImage shown() const
    {
        return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage fullPaint() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    PaintedArea painted;
};

TEST_F(ScrollRepaintTest, EveryStepShowsWhatAFullPaintDrawsAndPaintsLittle)
{
    const struct
    {
        const char *name;
        QPoint pixels;
        QPoint angle;
        int steps;
        bool moves; // whole points: the pixels move and only a band is painted
    } cases[] = {
        {"later in time", QPoint(-10, 0), {}, 40, true},
        {"back in time", QPoint(10, 0), {}, 25, true},
        {"a fast flick", QPoint(-137, 0), {}, 3, true},
        {"down the rows", QPoint(0, -10), {}, 12, true},
        {"up the rows", QPoint(0, 7), {}, 5, true},
        {"an eighth of a point", {}, QPoint(-1, 0), 3, false},
    };
    const qint64 viewArea = qint64(view.width()) * view.height();
    for (const auto &step : cases) {
        for (int i = 0; i < step.steps; ++i) {
            const QPointF before(view.scrollX(), view.scrollY());
            wheel(step.pixels, step.angle);
            painted.area = 0;
            ASSERT_NE(QPointF(view.scrollX(), view.scrollY()), before) << step.name << " " << i;
            paintMarked();
            if (step.moves)
                EXPECT_LT(painted.area, viewArea / 3) << step.name << " " << i;
            else
                EXPECT_EQ(painted.area, viewArea) << step.name << " " << i;
            ASSERT_EQ(shown(), fullPaint()) << step.name << " " << i;
        }
    }
}

TEST_F(ScrollRepaintTest, WhatIsPinnedToTheViewRepaintsItWhole)
{
    view.setRecordingStart(1);
    view.setRecordingTrackID(view.project().tracks[4].id);
    view.setRecordingPeaks(QList<float>(200, 0.5f));
    view.layoutRecordingLayer();
    paintMarked();
    wheel(QPoint(-10, 0));
    painted.area = 0;
    paintMarked();
    EXPECT_EQ(painted.area, qint64(view.width()) * view.height());
    EXPECT_EQ(shown(), fullPaint());
}

} // namespace
