/*
 * Paints the overlay in one pass and caches nothing between paints except the guide options. Each
 * paint reads the aspect, zoom, pan and picture time from the application state, works out the
 * render size and the canvas rectangle once, and hands both to the plate, the guides and the
 * items, so all three share one geometry. Signals from the state and from the guide reader do no
 * painting themselves: they schedule an update.
 */
#include "CaptionPreviewOverlay.h"

#include "SafeAreaGuidesView.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ViewerState.h"
#include "media/Preview.h"
#include "media/clips/PlaceholderCommands.h"
#include "render/captions/PlacedImages.h"
#include "render/composition/CompositionBuilder.h"
#include "texts/CanvasContent.h"
#include "viewer/GuideSwitches.h"
#include "viewer/ViewerCanvas.h"

#include <QPainter>

#include <variant>

namespace {

// The plate sits in the middle of the picture, a fifth of the height above the centre line.
const CaptionPlacement platePlacement {CaptionPosition::center, 0.2};

QSizeF renderSize(const AppState &state)
{
    return CompositionBuilder::defaultRenderSize(documentState(state).project().aspect);
}

} // namespace

CaptionPreviewOverlay::CaptionPreviewOverlay(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("CaptionPreviewOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // The paint depends on these fields. Anything it newly reads needs its signal in this list
    // too, or the overlay stays stale until something else repaints it.
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &documentState(state).project, &preview(state).currentTime, &viewerState(state).viewerZoom,
             &viewerState(state).viewerPan})
        connect(field, &ObservedSignals::changed, this, qOverload<>(&QWidget::update));
    new GuideOptionsReader(
        [this](const GuideOptions &options) {
            m_guides = options;
            update();
        },
        this);
}

QRectF CaptionPreviewOverlay::frameRect() const
{
    return ViewerCanvas {QRectF(rect()), renderSize(m_state), viewerState(m_state).viewerZoom(),
                         viewerState(m_state).viewerPan()}
        .frameRect();
}

void CaptionPreviewOverlay::paintEvent(QPaintEvent *)
{
    const QSizeF videoSize = renderSize(m_state);
    const QRectF canvas = frameRect();
    QPainter painter(this);
    paintPlate(painter, videoSize, canvas);
    if (!m_guides.enabled.isEmpty()) {
        // The guides are painted from the canvas's own origin, while the plate and the items take
        // the canvas in widget coordinates. Save and restore keep the shift from reaching the
        // items.
        painter.save();
        painter.translate(canvas.topLeft());
        paintSafeAreaGuides(painter, canvas.size(), videoSize, m_guides);
        painter.restore();
    }
    paintItems(painter, videoSize, canvas);
}

void CaptionPreviewOverlay::paintPlate(QPainter &painter, QSizeF videoSize, const QRectF &canvas) const
{
    const std::optional<QString> name = currentPlaceholder(m_state, preview(m_state).pictureTime());
    if (!name)
        return;
    const auto plate = PlacedImages::caption(name, CaptionStyle::placeholder(), platePlacement, videoSize);
    if (plate)
        PlacedImages::paint(painter, *plate, videoSize, canvas);
}

void CaptionPreviewOverlay::paintItems(QPainter &painter, QSizeF videoSize, const QRectF &canvas) const
{
    for (const CanvasItem &item : canvasItems(m_state, preview(m_state).pictureTime())) {
        std::optional<CaptionRenderer::Placement> placed;
        // The content is either a caption or a TextOverlay. The else branch relies on that:
        // std::get throws for any further alternative.
        if (const auto *caption = std::get_if<CanvasItem::Caption>(&item.content))
            placed = PlacedImages::caption(caption->text, caption->style, caption->placement, videoSize);
        else
            placed = PlacedImages::text(std::get<TextOverlay>(item.content), videoSize);
        // An item without a placement is skipped and the ones after it are still painted.
        if (placed)
            PlacedImages::paint(painter, *placed, videoSize, canvas);
    }
}
