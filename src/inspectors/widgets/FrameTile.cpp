/*
 * Sizes and draws one captioned frame. present() stores the picture, caption and box and fixes the
 * tile's size from them; paintEvent() then draws from those stored values alone. Measuring and
 * drawing both take their font from captionFont(), so the caption fits the width worked out for
 * it.
 */
#include "FrameTile.h"

#include "inspectors/RangeGeometry.h"
#include "inspectors/RangeTexts.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int captionGap = 4;
constexpr double cornerRadius = 4;

QFont captionFont()
{
    return kit::font(kit::TextRole::caption);
}

} // namespace

FrameTile::FrameTile(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(label);
}

void FrameTile::present(const std::optional<QImage> &picture, double aspect, double time)
{
    // A null image is stored as no picture, so hasPicture() is true only when there is something
    // to draw.
    m_picture = picture && !picture->isNull() ? picture : std::nullopt;
    m_caption = frameCaption(m_label, time);
    m_box = RangeGeometry::frameBox(aspect);
    // As wide as the box or the caption, whichever is wider; a later time may read wider.
    const QFontMetrics metrics(captionFont());
    // Rounded up so that a fractional box is not cut: a box 160.5 wide with a caption of 150 gives
    // a tile of 161.
    const int width = std::max(int(std::ceil(m_box.width())), metrics.horizontalAdvance(m_caption));
    setFixedSize(width, int(std::ceil(m_box.height())) + captionGap + metrics.height());
    update();
}

QRectF FrameTile::pictureBox() const
{
    return QRectF(QPointF((width() - m_box.width()) / 2, 0), m_box);
}

void FrameTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = pictureBox();
    QPainterPath rounded;
    rounded.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.save();
    painter.setClipPath(rounded);
    painter.fillRect(box, kit::colour(kit::Colour::canvas));
    if (m_picture) {
        // Scaled to fit whole, so a picture of other proportions leaves bars of the canvas colour
        // filled in above.
        QRectF fitted(QPointF(), QSizeF(m_picture->size()).scaled(box.size(), Qt::KeepAspectRatio));
        fitted.moveCenter(box.center());
        painter.drawImage(fitted, *m_picture);
    }
    // Lifts the rounded clip, which would otherwise hide the caption below the box.
    painter.restore();
    painter.setFont(captionFont());
    painter.setPen(kit::colour(kit::Colour::textTertiary));
    painter.drawText(QRectF(0, box.bottom() + captionGap, width(), height() - box.bottom() - captionGap),
                     Qt::AlignHCenter | Qt::AlignTop, m_caption);
}
