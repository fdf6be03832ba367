#include "AccountPopover.h"

#include "AccountPanel.h"
#include "kit/Palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Between the button and the pop-up, and between the pop-up and the screen's edges.
constexpr int gap = 6;
// The pop-up's border, inside its 320 pixels.
constexpr int border = 1;

} // namespace

AccountPopover::AccountPopover(AccountViewContext context, QWidget &owner)
    : QWidget(&owner, Qt::Popup)
    , m_owner(owner)
    , m_panel(new AccountPanel(std::move(context)))
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("AccountPopover"));
    m_panel->setFixedWidth(AccountPanel::fixedWidth - 2 * border);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_panel);
    // The pop-up draws the background behind both.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_panel->setAutoFillBackground(false);
    m_panel->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(border, border, border, border);
    layout->addWidget(m_scroll);
}

void AccountPopover::showBeside(Edge edge)
{
    m_edge = edge;
    place();
    show();
}

void AccountPopover::place()
{
    const QRect screen = m_owner.screen()->availableGeometry();
    // Polished first: the buttons' style sheets change their heights.
    m_panel->ensurePolished();
    const int panelHeight = m_panel->heightForWidth(m_panel->width());
    const int wanted = (panelHeight > 0 ? panelHeight : m_panel->sizeHint().height()) + 2 * border;
    const int room = screen.height() - 2 * gap;
    m_scroll->setVerticalScrollBarPolicy(wanted > room ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int height = std::min(wanted, room);
    const QPoint top = m_owner.mapToGlobal(QPoint(m_owner.width() / 2, 0));
    const int y = m_edge == Edge::below ? top.y() + m_owner.height() + gap : top.y() - gap - height;
    QRect frame(top.x() - AccountPanel::fixedWidth / 2, y, AccountPanel::fixedWidth, height);
    // Across, it stays over the owner's window where the window is wide enough: a button at the
    // window's edge would otherwise open it half beyond the window.
    const QRect window = screen & m_owner.window()->frameGeometry();
    const QRect across = window.width() >= frame.width() + 2 * gap ? window : screen;
    frame.moveLeft(std::clamp(frame.left(), across.left() + gap, across.right() - gap - frame.width()));
    frame.moveTop(std::clamp(frame.top(), screen.top() + gap, screen.bottom() - gap - frame.height()));
    setGeometry(frame);
}

bool AccountPopover::eventFilter(QObject *watched, QEvent *event)
{
    // An error or a sign-in state that comes while the panel shows changes its height.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest && isVisible())
        QMetaObject::invokeMethod(this, &AccountPopover::place, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void AccountPopover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(kit::colour(kit::Colour::text, 0.14));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AccountPopover::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QRect ownerArea(m_owner.mapToGlobal(QPoint(0, 0)), m_owner.size());
    setAttribute(Qt::WA_NoMouseReplay, ownerArea.contains(event->globalPosition().toPoint()));
    close();
}

void AccountPopover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit closed();
}
