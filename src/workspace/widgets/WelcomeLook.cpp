/*
 * Supplies the colours, fonts, style sheets, small widgets and painted shapes that the welcome
 * views share. The dimmed text colours are white at lower alpha, built on grey(), so they blend
 * with whatever lies behind them. Symbols and the app icon are rendered for the pixel ratio of a
 * given widget, then marked with that ratio so callers place them in logical units. Nothing is
 * cached here, so each call builds its result anew.
 */
#include "WelcomeLook.h"

#include "kit/Icons.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace WelcomeLook {

QColor grey(double whiteLevel, double alpha)
{
    QColor colour = QColor::fromRgbF(whiteLevel, whiteLevel, whiteLevel);
    colour.setAlphaF(alpha);
    return colour;
}

QColor secondary(double alpha)
{
    // `alpha` multiplies the base level rather than replacing it: secondary(0.5) is white at
    // 0.275.
    return grey(1.0, 0.55 * alpha);
}

QColor tertiary()
{
    return grey(1.0, 0.33);
}

QColor quaternary()
{
    return grey(1.0, 0.2);
}

QColor orange(double alpha)
{
    QColor colour(0xff, 0x9f, 0x0a);
    colour.setAlphaF(alpha);
    return colour;
}

QFont font(int pixels, QFont::Weight weight)
{
    QFont chosen;
    // A pixel size is independent of the screen's DPI, unlike a point size. No family is set, so
    // the application's default font applies.
    chosen.setPixelSize(pixels);
    chosen.setWeight(weight);
    return chosen;
}

QString prominentButtonStyle()
{
    // A style sheet with its own border and background replaces the native button drawing, so the
    // pressed and disabled looks have to be spelled out as well.
    return QStringLiteral(
        "QPushButton { background: #3d8bfd; color: white; border: none; border-radius: 6px; padding: 5px "
        "14px; }"
        "QPushButton:pressed { background: #2f6fd0; }"
        "QPushButton:disabled { background: rgba(255,255,255,0.08); color: rgba(255,255,255,0.35); }");
}

QString borderedButtonStyle()
{
    return QStringLiteral(
        "QPushButton { background: rgba(255,255,255,0.10); color: #e8e8ea; border: none; border-radius: 6px;"
        " padding: 4px 12px; } QPushButton:pressed { background: rgba(255,255,255,0.18); }");
}

void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border)
{
    // Saved and restored so that the caller's pen, brush and render hints survive the call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter.fillPath(shape, fill);
    if (border.alpha() > 0) {
        // Half a unit in, so the whole 1-wide line lies inside the card.
        const double inner = std::max(0.0, radius - 0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
    }
    painter.restore();
}

QPushButton *plainButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return button;
}

// The parent may be null; the label then belongs to the caller until a layout or widget adopts it.
QLabel *label(const QString &text, int pixels, QFont::Weight weight, const QColor &colour, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setFont(font(pixels, weight));
    setTextColour(*shown, colour);
    return shown;
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    // Sets three roles because widgets differ in the one they draw text with: labels use
    // WindowText, text views Text and buttons ButtonText. The palette is a changed copy, so its
    // other colours stay.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

QPixmap symbol(QStringView name, int points, const QColor &colour, const QWidget &widget)
{
    const double scale = widget.devicePixelRatioF();
    const QImage image = kit::Icons::image(name, QSizeF(points, points), colour, scale);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // Without the ratio, a pixmap rendered for a 2x screen would be drawn at twice its intended
    // size.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QToolButton *stopButton(const QColor &colour, const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(13, 13));
    // The parent supplies the pixel ratio for the icon, so it must not be null here, unlike in
    // label().
    button->setIcon(symbol(u"xmark.circle.fill", 13, colour, *parent));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(help);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

QPixmap appIcon(int points, const QWidget &widget)
{
    const double scale = widget.devicePixelRatioF();
    // The size is in device pixels: 64 points on a 2x screen make 128 × 128. With the ratio set
    // before painting starts, the drawing below works in points.
    QPixmap pixmap(QSize(points, points) * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap has undefined content, so it is cleared before the shape, which leaves the
    // corners and margin uncovered.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves a 6 % margin on each side: at 100 points the square runs from 6 to 94, with a corner
    // radius of 22.
    const QRectF square(points * 0.06, points * 0.06, points * 0.88, points * 0.88);
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, QColor(0x5b, 0x9c, 0xff));
    fill.setColorAt(1, QColor(0x7b, 0x4d, 0xf2));
    QPainterPath shape;
    shape.addRoundedRect(square, points * 0.22, points * 0.22);
    painter.fillPath(shape, fill);
    const int inner = points / 2;
    const QPixmap film = symbol(u"film", inner, Qt::white, widget);
    // Centres the half-size symbol: at 100 points it is 50 wide and starts at 25. If the icon is
    // missing, the gradient square is returned alone.
    if (!film.isNull())
        painter.drawPixmap(QPointF((points - inner) / 2.0, (points - inner) / 2.0), film);
    return pixmap;
}

} // namespace WelcomeLook
