/*
 * Paints initials on a gradient disc and keeps them in step with the store. The constructor works
 * them out once and again at each change of the store's cache; paintEvent() just draws the stored
 * text.
 */
#include "AccountAvatar.h"

#include "account/AccountCopy.h"
#include "account/AccountStore.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QLinearGradient>
#include <QPainter>

AccountAvatar::AccountAvatar(AccountStore &store, int size, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    setFixedSize(size, size);
    // Worked out when the account changes, not at every paint.
    const auto follow = [this] {
        m_initials = AccountCopy::initials(AccountCopy::identity(m_store));
        update();
    };
    follow();
    // Passing this as the context ends the connection with the widget, so the lambda never runs on
    // a destroyed one.
    connect(&store.cache, &ObservedSignals::changed, this, follow);
}

void AccountAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect());
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, kit::colour(kit::Colour::accent));
    gradient.setColorAt(1, kit::colour(kit::Colour::accent, 0.6));
    // The painter's default pen would draw an outline around the disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(circle);

    painter.setFont(kit::fontOfSize(width() * 0.4, kit::Weight::bold));
    painter.setPen(kit::colour(kit::Colour::bright));
    painter.drawText(circle, Qt::AlignCenter, m_initials);
}
