#pragma once

// The range sheet's strip: the whole file across the sheet's width, as picture tiles for a video
// or a waveform for a sound file, shaded outside a bright window over the piece the clip plays.
// Pressing and dragging anywhere on it slides the window; it reports each new start and writes
// nothing itself.
//
// Drawing is one pass over a painter (no child per tile or bar), from the live project and the
// caches at every paint; the sheet asks for a paint at each tick and the layout asks at a resize.
// Only the rounded edge and the window's frame are kept between paints (StripOverlays.h).
// Pictures come from the thumbnail cache (a missing one stays dark and is queued), peaks from the
// waveform store (none yet draws no bars). The drag works in the strip's own coordinates, from
// where it was pressed, and only when the file has a duration and the piece room to slide.
//
// Threads: main thread.

#include "StripOverlays.h"
#include "inspectors/RangePiece.h"

#include <QWidget>

#include <optional>

class AppState;

class RangeStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int videoHeight = 96;
    static constexpr int soundHeight = 72;

    explicit RangeStrip(AppState &state, QWidget *parent = nullptr);

    // Where the window stands: the piece's proposed source start.
    void setStart(double start);
    double start() const { return m_start; }
    // Takes the height of the file's kind and repaints.
    void refresh();
    // The window in the strip's coordinates, for its width and start and the live piece.
    RangeGeometry::Window window() const;
    // Whether the last paint had every tile's picture, or the sound's peaks; false before one.
    bool isComplete() const { return m_complete; }

signals:
    // A press or drag moved the window's start.
    void startDragged(double start);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Each is true when it drew everything there is.
    bool paintPictures(QPainter &painter, const RangePiece &piece) const;
    bool paintWaveform(QPainter &painter, const RangePiece &piece) const;
    // A change of the drag, `translation` from the press.
    void drag(double translation);

    AppState &m_state;
    StripOverlays m_overlays;
    double m_start = 0;
    // Where the pointer went down, while a button is held.
    std::optional<double> m_pressX;
    // The start the drag measures from, from its first change on.
    std::optional<double> m_dragOrigin;
    bool m_complete = false;
};
