#pragma once

// The safe-area guides drawn over a picture: for each surface switched on, in the order
// interface zone, 4:5, 3:4, 1:1, the interface zone's tinted and hatched bands with its outline,
// title and band notes, or a crop's shade, dashed border and label. Crop labels alternate sides,
// counting every crop switched on, drawn or not: a crop that shows the whole picture draws nothing
// but still takes its turn.
//
// The view fits the picture into its own rectangle, is transparent and takes no pointer events:
// every click reaches the viewer beneath. A video size without area draws nothing.
//
// Threads: main thread.

#include "viewer/ReelSurface.h"

#include <QSizeF>
#include <QWidget>

class QPainter;

// Draws the guides of `options` for a video of `videoSize` fitted into `canvas`.
void paintSafeAreaGuides(QPainter &painter, QSizeF canvas, QSizeF videoSize, const GuideOptions &options);

class SafeAreaGuidesView : public QWidget
{
    Q_OBJECT

public:
    explicit SafeAreaGuidesView(QWidget *parent = nullptr);

    void setVideoSize(QSizeF videoSize);
    void setOptions(const GuideOptions &options);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF m_videoSize;
    GuideOptions m_options;
};
