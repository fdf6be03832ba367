/*
 * Keeps one bitmap placement and paints it over what lies beneath. New words, a new style or a new
 * video size run the subclass's replace, which works out the placement from the stored inputs and
 * hands it to setPlaced. A new frame only repaints, because it moves the canvas within the view
 * and not the bitmap within the canvas.
 */
#include "PlacedImageView.h"

#include "render/captions/PlacedImages.h"

#include <QPainter>

PlacedImageView::PlacedImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PlacedImageView::setPlaced(std::optional<CaptionRenderer::Placement> placed)
{
    m_placed = std::move(placed);
    update();
}

void PlacedImageView::setVideoSize(QSizeF videoSize)
{
    if (videoSize == m_videoSize)
        return;
    m_videoSize = videoSize;
    // The base replace does nothing, so a view that got its bitmap through setPlaced keeps it and
    // is only repainted.
    replace();
    update();
}

void PlacedImageView::setFrame(std::optional<QRectF> frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void PlacedImageView::paintEvent(QPaintEvent *)
{
    if (!m_placed)
        return;
    QPainter painter(this);
    PlacedImages::paint(painter, *m_placed, m_videoSize,
                        PlacedImages::canvasRect(m_frame, rect(), m_videoSize));
}

CaptionOverlayView::CaptionOverlayView(QWidget *parent)
    : PlacedImageView(parent)
{
}

void CaptionOverlayView::setCaption(const std::optional<QString> &text, const CaptionStyle &style,
                                    const CaptionPlacement &placement)
{
    // Stored because a later setVideoSize places the caption again from these.
    m_text = text;
    m_style = style;
    m_placement = placement;
    replace();
}

void CaptionOverlayView::replace()
{
    setPlaced(PlacedImages::caption(m_text, m_style, m_placement, videoSize()));
}

TextOverlayItemView::TextOverlayItemView(QWidget *parent)
    : PlacedImageView(parent)
{
}

void TextOverlayItemView::setOverlay(const TextOverlay &overlay)
{
    m_overlay = overlay;
    replace();
}

void TextOverlayItemView::replace()
{
    setPlaced(m_overlay ? PlacedImages::text(*m_overlay, videoSize()) : std::nullopt);
}
