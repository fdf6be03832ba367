#include "PullDownButton.h"

#include "kit/Palette.h"

#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kit {

namespace {

// The chevron's column after the title, its distance from the button's edge, and its size.
constexpr int arrowColumn = 14, arrowInset = 4;
constexpr double chevronWidth = 7, chevronHeight = 4;

void drawChevron(QPainter &painter, const QRectF &column, const QColor &colour)
{
    const QPointF centre = column.center();
    QPainterPath chevron;
    chevron.moveTo(centre.x() - chevronWidth / 2, centre.y() - chevronHeight / 2);
    chevron.lineTo(centre.x(), centre.y() + chevronHeight / 2);
    chevron.lineTo(centre.x() + chevronWidth / 2, centre.y() - chevronHeight / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
    painter.restore();
}

} // namespace

PullDownButton::PullDownButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QSize PullDownButton::sizeHint() const
{
    return QToolButton::sizeHint() + QSize(arrowColumn + arrowInset, 0);
}

QSize PullDownButton::minimumSizeHint() const
{
    return QToolButton::minimumSizeHint() + QSize(arrowColumn + arrowInset, 0);
}

void PullDownButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    const QString title = option.text;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    option.text = title;
    // The title ends where the chevron's column begins.
    option.rect.adjust(0, 0, -(arrowColumn + arrowInset), 0);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);

    const QRectF column(width() - arrowInset - arrowColumn, 0, arrowColumn, height());
    drawChevron(painter, column, colour(isEnabled() ? Colour::textSecondary : Colour::textQuaternary));
}

} // namespace kit
