/*
 * Draws a row of joined, equally wide segments in place of the style's tabs, while QTabBar keeps
 * handling clicks and keys. The size hints give each tab the width of the widest label, a proxy
 * style centres the row, and segmentRect() narrows a tab's rectangle to the drawn height.
 * paintEvent() works from back to front: ground, hovered and shown fills, parting lines, outline,
 * then labels.
 */
#include "SettingsTabBar.h"

#include "kit/Palette.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

namespace {

constexpr int padding = 14;
constexpr int iconGap = 6;
constexpr qreal radius = 5;

// Centres the tabs in the bar, which spans the window: the one layout choice QTabBar leaves to
// the style. Everything else is the application's style.
class CentredTabsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *answer) const override
    {
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignHCenter;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

} // namespace

SettingsTabBar::SettingsTabBar(QWidget *parent)
    : QTabBar(parent)
{
    auto *style = new CentredTabsStyle;
    // QWidget::setStyle() does not take ownership, so the bar is made the style's parent to have
    // it deleted with the bar.
    style->setParent(this);
    setStyle(style);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setIconSize(QSize(16, 16));
}

QRect SettingsTabBar::segmentRect(int index) const
{
    const QRect tab = tabRect(index);
    // At the strip's height of 48 the segment starts at (48 - 28) / 2 = 10.
    return {tab.left(), (height() - segmentHeight) / 2, tab.width(), segmentHeight};
}

int SettingsTabBar::labelWidth(int index) const
{
    const int icon = tabIcon(index).isNull() ? 0 : iconSize().width() + iconGap;
    return icon + fontMetrics().horizontalAdvance(tabText(index));
}

QSize SettingsTabBar::tabSizeHint(int) const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, labelWidth(i));
    // The index plays no part: a widest label of 100 makes each tab 100 + 2 * 14 = 128 wide.
    return {widest + 2 * padding, stripHeight};
}

QSize SettingsTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void SettingsTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line = kit::colour(kit::Colour::separator);
    painter.fillRect(0, height() - 1, width(), 1, line);
    if (count() == 0)
        return;

    // Moved in by half a pixel on each side so that the one-pixel antialiased outline falls on
    // whole pixels instead of blurring over two.
    const QRectF whole
        = QRectF(segmentRect(0).united(segmentRect(count() - 1))).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(whole, radius, radius);
    painter.fillPath(outline, kit::colour(kit::Colour::raised));
    painter.save();
    // The clip cuts the square fills to the rounded ends. It is lifted before the outline is
    // drawn, since it would take away the outer half of that line.
    painter.setClipPath(outline);
    const int shown = currentIndex();
    const int hovered = underMouse() && isEnabled() ? tabAt(mapFromGlobal(QCursor::pos())) : -1;
    if (hovered >= 0 && hovered != shown)
        painter.fillRect(segmentRect(hovered), kit::colour(kit::Colour::control));
    if (shown >= 0)
        painter.fillRect(segmentRect(shown), kit::colour(kit::Colour::accent));
    // A line parts two neighbours unless one of them is the shown tab, whose fill parts them.
    painter.setPen(QPen(line, 1));
    // With six tabs and tab 2 shown, lines stand before tabs 1, 4 and 5.
    for (int i = 1; i < count(); ++i) {
        if (i == shown || i - 1 == shown)
            continue;
        const qreal x = segmentRect(i).left() + 0.5;
        painter.drawLine(QPointF(x, whole.top()), QPointF(x, whole.bottom()));
    }
    painter.restore();
    painter.setPen(QPen(line, 1));
    painter.drawPath(outline);
    for (int i = 0; i < count(); ++i)
        paintLabel(painter, i, i == shown);
}

void SettingsTabBar::paintLabel(QPainter &painter, int index, bool shown) const
{
    const QRect segment = segmentRect(index);
    const QSize icon = tabIcon(index).isNull() ? QSize() : iconSize();
    const int width = labelWidth(index);
    int x = segment.left() + (segment.width() - width) / 2;
    if (icon.isValid()) {
        const QRect place(x, segment.center().y() - icon.height() / 2 + 1, icon.width(), icon.height());
        painter.setOpacity(shown || !isEnabled() ? 1.0 : 0.85);
        tabIcon(index).paint(&painter, place);
        painter.setOpacity(1.0);
        x += icon.width() + iconGap;
    }
    painter.setPen(kit::colour(shown ? kit::Colour::bright : kit::Colour::text));
    painter.drawText(QRect(x, segment.top(), segment.right() - x, segment.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, tabText(index));
}
