#pragma once

// The viewer region of the project window. Layers from back to front: a grey of 0.06; the empty
// state while the project holds no clip, else the preview (the player's view with the caption
// overlay and the slot hint); the count-in while the editor's countdown has a value; the zoom bar
// 12 px from the bottom-right while some video track holds a clip; the ratio control 12 px from
// the top-right, always. The zoom bar and the ratio control stay above the count-in's dimming and
// take clicks through it.
//
// While the empty state invites a drop, the area takes files dragged onto it as the timeline does:
// the importable local files only, each placed by its kind on the preferred track of that kind.
//
// The preview is the largest rectangle of the canvas's ratio (1 in crop mode) inside the area less
// 16 px on every side; entering or leaving crop mode animates its size over 0.15 s, ease-out. Where
// that rectangle would run under the zoom bar (a narrow area, a wide canvas), the preview gives way
// to the bar: it rests above the bar or to its left, whichever leaves it larger, so the bar never
// covers the picture. The area keeps no state of its own: every layer follows the editor fields it
// reads.
//
// Threads: main thread.

#include "app/widgets/preview/CountdownOverlay.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class AppState;
class PreviewEmptyState;
class RatioToggle;
class ViewerZoomBar;

class PreviewArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int previewInset = 16;
    static constexpr int controlInset = 12;
    static constexpr int cropAnimationMs = 150;

    // `player` is the player's view and `captions` the caption overlay over it, both made by the
    // window that hosts them; the area takes them as its children.
    PreviewArea(AppState &state, QWidget *player, QWidget *captions, QWidget *parent = nullptr);

    // Width over height of the preview: 1 in crop mode, else the canvas's.
    static double previewRatio(const AppState &state);
    // Where the preview rests in an area of this size, the controls aside.
    static QRectF previewRect(QSizeF area, double ratio);
    // Where the preview rests in an area of this size beside a zoom bar at `zoomBar` (none when
    // empty): clear of the bar, above it or to its left, whichever leaves the larger preview.
    static QRectF previewRect(QSizeF area, double ratio, const QRect &zoomBar);

    PreviewEmptyState *emptyState() const { return m_empty; }
    QWidget *preview() const { return m_preview; }
    CountdownOverlay *countdown() const { return m_countdown; }
    ViewerZoomBar *zoomBar() const { return m_zoomBar; }
    RatioToggle *ratioToggle() const { return m_ratio; }
    // True while a change of crop mode moves the preview.
    bool previewAnimating() const { return m_cropAnimation.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *makePreview(QWidget *player, QWidget *captions);
    void followProject();
    void followEmptyState();
    void followCountdown();
    void followCropMode();
    void placeControls();
    // Where the preview rests now, clear of the zoom bar.
    QRectF restingRect() const;
    void placePreview(const QRectF &rect);
    void stackControls();
    // Offers a copy when the empty state shows and the drag carries importable files.
    void offerDrop(QDropEvent *event);

    AppState &m_state;
    // Filled by makePreview(), so declared before the preview.
    QWidget *m_captions = nullptr;
    QWidget *m_slotHint = nullptr;
    PreviewEmptyState *m_empty;
    QWidget *m_preview;
    QPointer<CountdownOverlay> m_countdown;
    ViewerZoomBar *m_zoomBar;
    RatioToggle *m_ratio;
    QVariantAnimation m_cropAnimation;
};
