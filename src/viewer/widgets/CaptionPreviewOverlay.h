#pragma once

// What the export burns into the picture, drawn over the viewer instead, since the preview
// composition carries no texts: at the playhead, the placeholder plate of the slot on top, the
// safe-area guides switched on, and every text and caption bar of canvasItems, later ones on top,
// each as the very bitmap the export uses. It places the canvas with the viewer's own rule
// (ViewerCanvas.h) from the editor state's zoom and pan, so the words stay glued to the picture.
//
// It keeps no state of its own and redraws when the playhead, the project, the zoom, the pan or a
// guide switch changes. HDR projects show the same SDR bitmaps: the player shows them tone-mapped.
// Transparent for the pointer: every click reaches the viewer beneath.
//
// Threads: main thread. The view lives no longer than the state it is given.

#include "viewer/ReelSurface.h"

#include <QRectF>
#include <QWidget>

class AppState;

class CaptionPreviewOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit CaptionPreviewOverlay(AppState &state, QWidget *parent = nullptr);

    // Where the canvas shows in this view.
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPlate(QPainter &painter, QSizeF videoSize, const QRectF &canvas) const;
    void paintItems(QPainter &painter, QSizeF videoSize, const QRectF &canvas) const;

    AppState &m_state;
    GuideOptions m_guides;
};
