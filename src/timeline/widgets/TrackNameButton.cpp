/*
 * Draws a track's icon and its name on one line, leaving the click handling to QAbstractButton.
 * setName() fixes the widget's size, and that width decides at each paint how much of the name
 * fits.
 */
#include "TrackNameButton.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "timeline/scene/TrackHeaderContent.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double iconPoints = 11;
constexpr double nameSpacing = 4;
constexpr int lineHeight = 16;

QFont nameFont()
{
    return kit::font(kit::TextRole::subheadline, kit::Weight::semibold);
}

} // namespace

TrackNameButton::TrackNameButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TrackNameButton::setName(const QString &name, const QString &icon, double nameWidth)
{
    // The width is compared as the whole number setFixedSize() receives: 96.5 is stored as 96, and
    // comparing the fraction would never find them equal.
    if (name == m_name && icon == m_icon && int(nameWidth) == width())
        return;
    m_name = name;
    m_icon = icon;
    setFixedSize(int(nameWidth), lineHeight);
    update();
}

void TrackNameButton::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

QString TrackNameButton::shownName() const
{
    // Line breaks become spaces so that the name stays on one line. At a width of 100, the icon
    // and the gap leave 100 - 11 - 4 = 85 for the text before it is elided.
    QString line = m_name;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return QFontMetricsF(nameFont()).elidedText(line, Qt::ElideRight, width() - iconPoints - nameSpacing);
}

QSize TrackNameButton::sizeHint() const
{
    // The size set by setName() is also the hint, so a layout keeps to it.
    return size();
}

void TrackNameButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor colour = kit::colour(m_active ? kit::Colour::bright : kit::Colour::textSecondary);
    const QSizeF box(iconPoints, iconPoints);
    const QImage icon = kit::Icons::image(m_icon, box, colour, devicePixelRatioF());
    // Centred in the line: (16 - 11) / 2 puts the icon 2.5 from the top.
    if (!icon.isNull())
        painter.drawImage(QPointF(0, (lineHeight - box.height()) / 2), icon);
    painter.setFont(nameFont());
    painter.setPen(colour);
    // Left to right whatever the name's script, so the icon and the name keep their places.
    painter.setLayoutDirection(Qt::LeftToRight);
    // The same width and font that shownName() elides with, so the two have to change together.
    const QRectF text(iconPoints + nameSpacing, 0, width() - iconPoints - nameSpacing, lineHeight);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName());
}
