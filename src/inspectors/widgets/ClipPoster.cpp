/*
 * Draws a clip's picture, or a symbol on a disc, with an optional level badge on top. show()
 * stores what to draw and asks for a new layout only when the height may change; the layout then
 * calls heightForWidth(), and paintEvent() places the picture by the same fittedPicture()
 * calculation. Measuring and painting must go on sharing it, or the picture would not match the
 * height reserved for it.
 */
#include "ClipPoster.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/TypeScale.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSizeF pictureBox {222, 170};
constexpr double circle = 96;

} // namespace

ClipPoster::ClipPoster(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Poster"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ClipPoster::show(const std::optional<QImage> &picture, const QString &symbol,
                      const std::optional<LevelBadge> &badge)
{
    // The height depends on the picture's size alone, so a new picture of equal size needs a
    // repaint but no new layout. A missing picture compares as nullopt, so its coming or going
    // counts as a change.
    const auto shape = [](const std::optional<QImage> &image) {
        return image ? std::optional<QSize>(image->size()) : std::nullopt;
    };
    const bool sameSize = shape(m_picture) == shape(picture);
    m_picture = picture;
    m_symbol = symbol;
    m_badge = badge;
    setToolTip(badge ? QStringLiteral("Clip level") : QString());
    if (!sameSize)
        updateGeometry();
    update();
}

QSize ClipPoster::sizeHint() const
{
    return {int(pictureBox.width()), heightForWidth(int(pictureBox.width()))};
}

int ClipPoster::heightForWidth(int width) const
{
    // A 1920 x 1080 picture at width 222 scales to 222 x 124.875, giving 124. Without a picture it
    // is 96 + 8 = 104, which leaves room for the badge that hangs 4 below the disc.
    return m_picture ? int(fittedPicture(width).height()) : int(circle) + 8;
}

QSizeF ClipPoster::fittedPicture(double width) const
{
    if (!m_picture || m_picture->isNull())
        return {};
    // Within the pane's width too, when a scroll bar takes some of it.
    const QSizeF box(std::min(pictureBox.width(), width), pictureBox.height());
    return QSizeF(m_picture->size()).scaled(box, Qt::KeepAspectRatio);
}

QRectF ClipPoster::pictureRect() const
{
    const QSizeF fitted = fittedPicture(width());
    return QRectF(QPointF((width() - fitted.width()) / 2, 0), fitted);
}

void ClipPoster::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_picture && !m_picture->isNull()) {
        const QRectF frame = pictureRect();
        QPainterPath rounded;
        rounded.addRoundedRect(frame, kit::Spacing::radiusCard, kit::Spacing::radiusCard);
        painter.save();
        painter.setClipPath(rounded);
        painter.drawImage(frame, *m_picture);
        painter.restore();
        // Painted after restore(), so the rounded clip does not cut the badge.
        paintBadge(painter, frame.bottomRight() - QPointF(6, 6));
        return;
    }
    const QRectF disc((width() - circle) / 2, 0, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::raised));
    painter.drawEllipse(disc);
    const QPixmap symbol
        = kit::Icons::pixmap(m_symbol, 40, kit::colour(kit::Colour::textSecondary), devicePixelRatioF());
    // Half of the symbol's 40 on each axis, which centres it on the disc.
    painter.drawPixmap(disc.center() - QPointF(20, 20), symbol);
    paintBadge(painter, disc.bottomRight() + QPointF(6, 4));
}

void ClipPoster::paintBadge(QPainter &painter, QPointF bottomRight) const
{
    if (!m_badge)
        return;
    const QFont font = kit::monoDigits(kit::TextRole::caption, kit::Weight::bold);
    const int textWidth = QFontMetrics(font).horizontalAdvance(m_badge->text);
    // Across: margin 7, symbol 10, gap 4, text, margin 7, so the text starts 21 from the left.
    // Down: 4 + 12 + 4 = 20, so the 10 high symbol sits 5 from the top.
    const QSizeF size(7 + 10 + 4 + textWidth + 7, 4 + 12 + 4);
    QRectF capsule(bottomRight - QPointF(size.width(), size.height()), size);
    // Pulls the badge back inside a narrow widget: at width 100 the disc ends at 98, the badge
    // would end at 104, and it is moved to end at 100.
    capsule.moveRight(std::min(capsule.right(), double(width())));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::shadow, 0.7));
    painter.drawRoundedRect(capsule, size.height() / 2, size.height() / 2);
    painter.drawPixmap(
        QPointF(capsule.left() + 7, capsule.top() + 5),
        kit::Icons::pixmap(m_badge->symbol, 10, kit::colour(kit::Colour::bright), devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(kit::colour(kit::Colour::bright));
    painter.drawText(QRectF(capsule.left() + 21, capsule.top(), textWidth + 1, size.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_badge->text);
}
