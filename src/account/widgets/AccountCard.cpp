#include "AccountCard.h"

#include "AccountButton.h"
#include "AccountLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

AccountCard::AccountCard(AccountViewContext context, QWidget *parent)
    : QWidget(parent)
    , m_footer(new AccountFooter(std::move(context), this))
{
    setObjectName(QStringLiteral("AccountCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_footer);
}

void AccountCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(card, AccountLook::primary(*this, 0.05));
    painter.setPen(QPen(AccountLook::primary(*this, 0.08), 1));
    painter.drawPath(card);
}
