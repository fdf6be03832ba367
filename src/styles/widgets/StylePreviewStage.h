#pragma once

// The 9:16 canvas of the style editor's preview: the largest 9:16 rectangle that fits, on a
// vertical gradient from (0.55, 0.50, 0.48) to (0.12, 0.12, 0.15), with corners rounded at 14
// points and a soft black shadow (0.25, radius 10, 4 points down). The sample and the guides are
// child views laid exactly over the canvas and clipped to its corners; the canvas is 1080 x 1920
// whatever the project's, since styles are drawn per 1080-pixel short side.
//
// Threads: main thread.

#include <QImage>
#include <QWidget>

class StylePreviewStage : public QWidget
{
    Q_OBJECT

public:
    explicit StylePreviewStage(QWidget *parent = nullptr);

    // Lays `child` over the canvas from now on.
    void addLayer(QWidget *child);
    QRect canvasRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLayers();
    const QImage &shadow(QSize canvas);

    QList<QWidget *> m_layers;
    QImage m_shadow;
};
