/*
 * Frames the account footer in a rounded card; the footer paints no background of its own, so the
 * card drawn here shows behind it.
 */
#include "AccountCard.h"

#include "AccountButton.h"
#include "kit/Palette.h"
#include "kit/Surfaces.h"

#include <QPainter>
#include <QVBoxLayout>

AccountCard::AccountCard(AccountViewContext context, QWidget *parent)
    : QWidget(parent)
    , m_footer(new AccountFooter(std::move(context), this))
{
    setObjectName(QStringLiteral("AccountCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    // Without margins the footer, and so its clickable area, reaches the card's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_footer);
}

void AccountCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::paintCard(painter, QRectF(rect()), 10, kit::colour(kit::Colour::fillSubtle),
                   kit::colour(kit::Colour::fill, 0.8));
}
