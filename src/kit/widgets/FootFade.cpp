/*
 * Pins a 28-pixel gradient strip to the bottom edge of a scroll area's viewport. The viewport's
 * resize and move events and the vertical bar's range and value signals lead to follow(), which
 * works out place and visibility afresh from the current state, so their order does not matter.
 */
#include "FootFade.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

namespace kit {

FootFade::FootFade(QAbstractScrollArea &area, const QColor &background)
    : QWidget(&area)
    , m_area(area)
    , m_background(background)
{
    setObjectName(QStringLiteral("FootFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    area.viewport()->installEventFilter(this);
    QScrollBar *bar = area.verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &FootFade::follow);
    connect(bar, &QScrollBar::valueChanged, this, &FootFade::follow);
    follow();
}

bool FootFade::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        follow();
    return false;
}

void FootFade::follow()
{
    const QRect view = m_area.viewport()->geometry();
    // QRect::bottom() is the last row inside, hence the + 1: a view of rows 0 to 299 puts the
    // strip at 272.
    setGeometry(view.left(), view.bottom() + 1 - height, view.width(), height);
    const QScrollBar *bar = m_area.verticalScrollBar();
    setVisible(bar->value() < bar->maximum());
    raise();
}

void FootFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, QWidget::height());
    QColor clear = m_background;
    clear.setAlphaF(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, m_background);
    painter.fillRect(rect(), fade);
}

} // namespace kit
