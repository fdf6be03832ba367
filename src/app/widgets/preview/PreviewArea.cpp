/*
 * Stacks the viewer's layers, places them and keeps them in step with the project, the countdown
 * and crop mode. The constructor builds the children, applies the present state once and then lets
 * the follow methods answer the change signals. No layout manages the area's direct children, so
 * their geometry is set from resizeEvent(), the event filter and the follow methods. The preview's
 * resting place depends on the zoom bar's visibility and geometry, so the bar has to be updated
 * before restingRect() is read. A drag is judged by offerDrop() at each stage, and only an
 * accepted drop imports files.
 */
#include "app/widgets/preview/PreviewArea.h"

#include "app/widgets/preview/CountdownOverlay.h"
#include "app/widgets/preview/PreviewEmptyState.h"
#include "app/widgets/preview/SlotHintOverlay.h"
#include "app/widgets/preview/ViewerZoomBar.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ViewerState.h"
#include "kit/Palette.h"
#include "media/ImportCommands.h"
#include "recording/RecordingState.h"
#include "timeline/gestures/DropPlacement.h"
#include "viewer/SafeAreaGeometry.h"
#include "viewer/widgets/RatioToggle.h"

#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int slotHintBottom = 18;

// Gives an empty list for a drag without URLs, which offerDrop() turns down.
QList<timeline::DroppedFile> filesOf(const QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    return mime && mime->hasUrls() ? timeline::droppedFiles(mime->urls()) : QList<timeline::DroppedFile> {};
}

} // namespace

PreviewArea::PreviewArea(AppState &state, QWidget *player, QWidget *captions, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_empty(new PreviewEmptyState(state, this))
    , m_preview(makePreview(player, captions))
    , m_zoomBar(new ViewerZoomBar(state, this))
    , m_ratio(new RatioToggle(state, this))
{
    setObjectName(QStringLiteral("PreviewArea"));
    setAcceptDrops(true);
    m_cropAnimation.setDuration(cropAnimationMs);
    m_cropAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_cropAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placePreview(value.toRectF()); });
    // Nothing else sizes these two controls, so they take their size hint here and the event
    // filter watches for later changes.
    for (QWidget *control : {static_cast<QWidget *>(m_ratio), static_cast<QWidget *>(m_zoomBar)}) {
        control->adjustSize();
        control->installEventFilter(this);
    }
    // The signals report changes only, so the present state is applied by hand. Crop mode needs no
    // call of its own: followProject() already places the preview with the ratio that mode asks
    // for.
    followProject();
    followCountdown();
    connect(&documentState(state).project, &ObservedSignals::changed, this, &PreviewArea::followProject);
    connect(&recordingState(state).countdown, &ObservedSignals::changed, this, &PreviewArea::followCountdown);
    connect(&viewerState(state).cropMode, &ObservedSignals::changed, this, &PreviewArea::followCropMode);
}

double PreviewArea::previewRatio(const AppState &state)
{
    return viewerState(state).cropMode() ? 1.0 : Aspect::ratio(documentState(state).project().aspect);
}

QRectF PreviewArea::previewRect(QSizeF area, double ratio)
{
    const QRectF inside
        = QRectF(QPointF(), area).adjusted(previewInset, previewInset, -previewInset, -previewInset);
    // An area of 32 px or less in either direction has nothing left inside the insets, so the
    // preview shrinks to an empty rectangle at the centre.
    if (inside.width() <= 0 || inside.height() <= 0)
        return QRectF(QRectF(QPointF(), area).center(), QSizeF());
    // An 800 × 450 area leaves 768 × 418 inside; at 16:9 the height is the limit and the preview
    // is about 743 × 418.
    return SafeArea::cropRect(inside, ratio);
}

QRectF PreviewArea::previewRect(QSizeF area, double ratio, const QRect &zoomBar)
{
    const QRectF whole = previewRect(area, ratio);
    if (zoomBar.isEmpty() || !whole.intersects(QRectF(zoomBar)))
        return whole;
    // The inset that keeps the preview off the area's edges keeps it off the bar too.
    const QRectF above
        = previewRect(QSizeF(area.width(), zoomBar.top() - controlInset + previewInset), ratio);
    // previewRect() takes its 16 px off again, so the gap to the bar comes to controlInset: with
    // the bar's left at 600 the width passed is 604 and the preview ends at 588 or before.
    const QRectF left
        = previewRect(QSizeF(zoomBar.left() - controlInset + previewInset, area.height()), ratio);
    // Both candidates have the same ratio, so the wider one is also the larger; a tie goes to the
    // place above the bar.
    return above.width() >= left.width() ? above : left;
}

QRectF PreviewArea::restingRect() const
{
    // isVisibleTo() tells whether the bar would show along with the area, so the answer also holds
    // before the window is on screen, when isVisible() is still false.
    const bool bar = m_zoomBar->isVisibleTo(this);
    return previewRect(size(), previewRatio(m_state), bar ? m_zoomBar->geometry() : QRect());
}

QWidget *PreviewArea::makePreview(QWidget *player, QWidget *captions)
{
    auto *preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("Preview"));
    auto *layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(player);
    // The caption overlay covers the player; the slot hint sits at its bottom centre above both.
    m_captions = captions;
    m_captions->setParent(preview);
    m_slotHint = new SlotHintOverlay(m_state, preview);
    preview->installEventFilter(this);
    return preview;
}

void PreviewArea::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::canvas));
}

void PreviewArea::resizeEvent(QResizeEvent *)
{
    // A running animation aims at a rectangle worked out for the old size and would pull the
    // preview back to it.
    m_cropAnimation.stop();
    placeControls();
    placePreview(restingRect());
    m_empty->adjustSize();
    QRect empty(QPoint(), m_empty->sizeHint());
    empty.moveCenter(rect().center());
    m_empty->setGeometry(empty);
    if (m_countdown)
        m_countdown->setGeometry(rect());
}

bool PreviewArea::eventFilter(QObject *watched, QEvent *event)
{
    // The captions and the slot hint are not in the preview's layout, so they are fitted by hand
    // whenever it changes size.
    if (watched == m_preview && event->type() == QEvent::Resize) {
        m_captions->setGeometry(m_preview->rect());
        m_slotHint->adjustSize();
        m_slotHint->move((m_preview->width() - m_slotHint->width()) / 2,
                         m_preview->height() - slotHintBottom - m_slotHint->height());
    } else if (watched != m_preview && event->type() == QEvent::LayoutRequest) {
        // If this changes the size, the control's own Resize event comes back through this filter
        // and the branch below anchors it again.
        static_cast<QWidget *>(watched)->adjustSize();
    } else if (watched != m_preview && event->type() == QEvent::Resize) {
        // The ratio control grows leftwards as it unfolds; the zoom bar as its label widens, and
        // the preview keeps clear of it.
        placeControls();
        // During a crop animation the preview is placed by each animated value; putting it at rest
        // here would make it jump.
        if (watched == m_zoomBar && !previewAnimating())
            placePreview(restingRect());
    }
    // The filter only looks on: returning false lets the widgets handle their events as usual.
    return false;
}

void PreviewArea::followProject()
{
    const bool preview = documentState(m_state).project().hasClips();
    followEmptyState();
    m_preview->setVisible(preview);
    m_zoomBar->setVisible(documentState(m_state).project().hasVideo());
    if (!previewAnimating())
        placePreview(restingRect());
}

// The count-in's texts take the empty state's place rather than print over it.
void PreviewArea::followEmptyState()
{
    m_empty->setVisible(!documentState(m_state).project().hasClips() && !recordingState(m_state).countdown());
}

void PreviewArea::followCountdown()
{
    const std::optional<qint64> count = recordingState(m_state).countdown();
    followEmptyState();
    if (!count) {
        // The QPointer becomes null when the overlay is destroyed, so the next count builds a new
        // one. Without an overlay this deletes null, which does nothing.
        delete m_countdown;
        return;
    }
    if (m_countdown) {
        m_countdown->setCount(*count);
        return;
    }
    m_countdown = new CountdownOverlay(*count, this);
    m_countdown->setGeometry(rect());
    // A child added to a parent already on screen stays hidden until it is shown. It also lands on
    // top of its siblings, so the controls are raised again afterwards.
    m_countdown->show();
    stackControls();
}

void PreviewArea::followCropMode()
{
    m_cropAnimation.stop();
    // Starting from the present geometry lets a switch back midway turn round without a jump.
    m_cropAnimation.setStartValue(QRectF(m_preview->geometry()));
    m_cropAnimation.setEndValue(restingRect());
    m_cropAnimation.start();
}

void PreviewArea::placeControls()
{
    m_ratio->move(width() - m_ratio->width() - controlInset, controlInset);
    m_zoomBar->move(width() - m_zoomBar->width() - controlInset,
                    height() - m_zoomBar->height() - controlInset);
    stackControls();
}

void PreviewArea::placePreview(const QRectF &rect)
{
    // Rounds outwards to whole pixels, so the widget covers all of a fractional rectangle and may
    // reach past it by less than a pixel on a side.
    m_preview->setGeometry(rect.toAlignedRect());
}

void PreviewArea::stackControls()
{
    m_zoomBar->raise();
    m_ratio->raise();
}

void PreviewArea::offerDrop(QDropEvent *event)
{
    if (!m_empty->isVisibleTo(this) || filesOf(event).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PreviewArea::dragEnterEvent(QDragEnterEvent *event)
{
    offerDrop(event);
}

void PreviewArea::dragMoveEvent(QDragMoveEvent *event)
{
    offerDrop(event);
}

void PreviewArea::dropEvent(QDropEvent *event)
{
    // The conditions are checked afresh at the drop, and the accepted flag that offerDrop() leaves
    // on the event decides whether anything is imported.
    offerDrop(event);
    if (event->isAccepted())
        importFiles(m_state, timeline::urlsOf(filesOf(event)));
}
