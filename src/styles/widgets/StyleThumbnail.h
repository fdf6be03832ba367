#pragma once

// A small rendered sample of a style on a grey 9:16 backdrop: the list rows of the styles window and
// the text inspector's favourites show it.
//
// The backdrop is a vertical gradient from white level 0.32 at the top to 0.1 at the bottom, clipped
// to a rectangle with corners of radius 5, filling whatever frame the user gives the thumbnail (it
// has no size of its own). On it the sample is drawn as the export would draw it on a 9:16 canvas:
// a caption at the bottom, 0.2 of the height up, or, when `centered`, an on-screen text in the
// middle. In a frame of the canvas's shape or narrower (the list rows) the whole canvas is fitted
// and centred. A wider frame (the inspectors' previews) shows the sample as a video as wide as the
// frame would, its box centred in the frame and made smaller only where it would not fit, instead
// of a sliver of a canvas with a speck of text on it. The canvas is rendered at four times the
// pixels the frame shows (at most 1080 x 1920), so a preview redrawn on every step of a drag stays
// cheap, and the bitmap is scaled down by area, so even a 45-point frame reads cleanly.
//
// Threads: main thread (the caption renderer's fonts). A sample that renders to nothing (blank
// words) leaves the backdrop alone.

#include "model/overlays/CaptionStyle.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QWidget>

class StyleThumbnail : public QWidget
{
    Q_OBJECT

public:
    static constexpr double cornerRadius = 5;

    StyleThumbnail(CaptionStyle style, QString sample, bool centered, QWidget *parent = nullptr);
    void setSample(CaptionStyle style, QString sample);

    // The thumbnail for a frame of `size` points at `scale` pixels per point, for views that draw it
    // without a widget (the list rows). The latest images are kept, so a repaint renders nothing.
    static QImage image(const CaptionStyle &style, const QString &sample, bool centered, QSizeF size,
                        double scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CaptionStyle m_style;
    QString m_sample;
    bool m_centered;
};
