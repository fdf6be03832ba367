#include "AccountCard.h"

#include "AccountButton.h"
#include "AccountLook.h"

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
    AccountLook::paintCard(*this, 10, 0.05, 0.08);
}
