#include "PullDownButton.h"

#include "ButtonRoles.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kit {

namespace {

// The chevron's column after the title and its distance from the button's edge.
constexpr int arrowColumn = 14, arrowInset = 4;

} // namespace

PullDownButton::PullDownButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Drawn as the bordered push buttons beside it are, at their height.
    setButtonRole(*this, ButtonRole::bordered);
}

QSize PullDownButton::sizeHint() const
{
    const QSize title = QToolButton::sizeHint() + QSize(arrowColumn + arrowInset, 0);
    return title.expandedTo(QSize(0, Spacing::controlHeight));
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
    paintChevron(painter, column, colour(isEnabled() ? Colour::textSecondary : Colour::textQuaternary));
}

} // namespace kit
