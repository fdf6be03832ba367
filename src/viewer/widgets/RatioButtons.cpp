/*
 * Draws the option and close buttons of the ratio control by hand, at a look and presence handed
 * in from outside. The setters store those values and request a repaint, and paintEvent turns them
 * into painter opacity, scale and highlight; neither class moves, hides or animates itself. The
 * size hint measures the bold label, so an option resized to it once has room for its text in
 * either weight.
 */
#include "RatioButtons.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QPainter>

namespace {

constexpr double optionCorner = 6;
constexpr int miniatureBox = 16, miniatureGap = 5, labelPaddingX = 7, labelPaddingY = 4;
constexpr int closeSide = 22, closeGlyph = 9;

// The frame of a canvas, its longer side 16 points, centred in a 16-point box.
void drawMiniature(QPainter &painter, QRectF box, double ratio, bool filled)
{
    // The ratio is width over height: 16:9 gives 16 by 9, 9:16 gives 9 by 16, and 4:5 gives 12.8
    // by 16.
    const QSizeF size = ratio >= 1 ? QSizeF(miniatureBox, miniatureBox / ratio)
                                   : QSizeF(miniatureBox * ratio, miniatureBox);
    QRectF frame(QPointF(), size);
    frame.moveCenter(box.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::bright, filled ? 0.35 : 0.08));
    painter.drawRoundedRect(frame, 2, 2);
    constexpr double line = 1.2;
    painter.setPen(QPen(kit::colour(kit::Colour::bright, 0.85), line));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so insetting by half the line, 0.6, keeps the whole outline
    // inside the filled frame.
    painter.drawRoundedRect(frame.adjusted(line / 2, line / 2, -line / 2, -line / 2), 2, 2);
}

} // namespace

RatioOption::RatioOption(AspectPreset aspect, QWidget *parent)
    : QAbstractButton(parent)
    , m_aspect(aspect)
{
    setObjectName(QStringLiteral("RatioOption ") + Aspect::ratioLabel(aspect));
    setText(Aspect::ratioLabel(aspect));
    setCursor(Qt::PointingHandCursor);
}

void RatioOption::setLook(bool current, bool open)
{
    m_current = current;
    const QString label = text();
    setToolTip(!open         ? QStringLiteral("Canvas: ") + label + QStringLiteral(". Click to change it.")
                   : current ? QStringLiteral("Keep ") + label
                             : QStringLiteral("Change the canvas to ") + label);
    update();
}

void RatioOption::setPresence(double opacity, double scale, double highlight)
{
    // The control sets this on each step of its motion, so unchanged values must not cost a
    // repaint.
    if (opacity == m_opacity && scale == m_scale && highlight == m_highlight)
        return;
    m_opacity = opacity;
    m_scale = scale;
    m_highlight = highlight;
    update();
}

QSize RatioOption::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // Both weights' widths, so the button keeps its width as it turns bold.
    const QFont bold = kit::font(kit::TextRole::caption, kit::Weight::bold);
    const int textWidth = QFontMetrics(bold).horizontalAdvance(text());
    // A label 24 wide gives 14 + 16 + 5 + 24 = 59. The height is at least 24, and more if the text
    // is taller than the miniature.
    return {labelPaddingX * 2 + miniatureBox + miniatureGap + textWidth,
            labelPaddingY * 2 + std::max(miniatureBox, metrics.height())};
}

void RatioOption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // Growing and shrinking keep the trailing edge in place.
    painter.translate(width(), height() / 2.0);
    // The three calls together scale about the middle of the right edge. At width 60 and scale 0.6
    // the left edge lands at 60 - 36 = 24 while the right edge stays at 60.
    painter.scale(m_scale, m_scale);
    painter.translate(-width(), -height() / 2.0);
    if (m_current && m_highlight > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::bright, 0.14 * m_highlight));
        painter.drawRoundedRect(QRectF(rect()), optionCorner, optionCorner);
    }
    const QRectF box(labelPaddingX, (height() - miniatureBox) / 2.0, miniatureBox, miniatureBox);
    drawMiniature(painter, box, Aspect::ratio(m_aspect), m_current);
    painter.setFont(labelFont());
    painter.setPen(m_current ? kit::colour(kit::Colour::bright) : kit::colour(kit::Colour::bright, 0.75));
    // The box ends at 7 + 16 = 23, so the text starts at 28 and may run to the widget's right
    // edge, trailing padding included.
    const QRectF textRect(box.right() + miniatureGap, 0, width() - box.right() - miniatureGap, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

QFont RatioOption::labelFont() const
{
    return kit::font(kit::TextRole::caption, m_current ? kit::Weight::bold : kit::Weight::medium);
}

RatioCloseButton::RatioCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("RatioClose"));
    setText(QStringLiteral("Close"));
    setToolTip(QStringLiteral("Close (Esc)"));
    setFixedSize(closeSide, closeSide);
    setIcon(kit::Icons::icon(u"xmark", closeGlyph, kit::colour(kit::Colour::bright, 0.7)));
}

void RatioCloseButton::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void RatioCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    // Integer division puts the 9-point glyph at (22 - 9) / 2 = 6 from the left and top.
    const QRect glyph(QPoint((width() - closeGlyph) / 2, (height() - closeGlyph) / 2),
                      QSize(closeGlyph, closeGlyph));
    // Without an icon the same cross is drawn as two round-capped strokes in the same colour, so
    // the button never appears empty.
    if (!icon().isNull()) {
        icon().paint(&painter, glyph);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kit::colour(kit::Colour::bright, 0.7), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(glyph.topLeft(), glyph.bottomRight());
    painter.drawLine(glyph.topRight(), glyph.bottomLeft());
}
