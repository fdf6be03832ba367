#include "AccountPopover.h"

#include "AccountPanel.h"

#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Between the button and the pop-up, and between the pop-up and the screen's edges.
constexpr int gap = 6;

} // namespace

AccountPopover::AccountPopover(AccountViewContext context, QWidget &owner)
    : QWidget(&owner, Qt::Popup)
    , m_owner(owner)
    , m_panel(new AccountPanel(std::move(context)))
{
    setObjectName(QStringLiteral("AccountPopover"));
    m_panel->setFixedWidth(AccountPanel::fixedWidth);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_panel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void AccountPopover::showBeside(Edge edge)
{
    const QRect screen = m_owner.screen()->availableGeometry();
    const int panelHeight = m_panel->heightForWidth(AccountPanel::fixedWidth);
    const int height
        = std::min(panelHeight > 0 ? panelHeight : m_panel->sizeHint().height(), screen.height() - 2 * gap);
    const QPoint top = m_owner.mapToGlobal(QPoint(m_owner.width() / 2, 0));
    const int y = edge == Edge::below ? top.y() + m_owner.height() + gap : top.y() - gap - height;
    QRect frame(top.x() - AccountPanel::fixedWidth / 2, y, AccountPanel::fixedWidth, height);
    frame.moveLeft(std::clamp(frame.left(), screen.left() + gap, screen.right() - gap - frame.width()));
    frame.moveTop(std::clamp(frame.top(), screen.top() + gap, screen.bottom() - gap - frame.height()));
    setGeometry(frame);
    show();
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
