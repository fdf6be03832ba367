#include "PullDownButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

// The arrow's column after the title, and its distance from the button's edge.
constexpr int arrowColumn = 14, arrowInset = 4;

} // namespace

PullDownButton::PullDownButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QSize PullDownButton::sizeHint() const
{
    return QToolButton::sizeHint() + QSize(arrowColumn, 0);
}

QSize PullDownButton::minimumSizeHint() const
{
    return QToolButton::minimumSizeHint() + QSize(arrowColumn, 0);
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
    option.rect.adjust(0, 0, -arrowColumn, 0);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);

    // The arrow a pop-up button of the same style draws.
    QStyleOption arrow = option;
    arrow.rect = QRect(width() - arrowInset - arrowColumn, 0, arrowColumn, height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}
