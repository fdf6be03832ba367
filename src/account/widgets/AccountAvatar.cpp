#include "AccountAvatar.h"

#include "AccountLook.h"
#include "account/AccountCopy.h"
#include "account/AccountStore.h"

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
    connect(&store.cache, &ObservedSignals::changed, this, follow);
}

void AccountAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect());
    const QColor accent = AccountLook::accent(*this);
    QColor faded = accent;
    faded.setAlphaF(0.6);
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, accent);
    gradient.setColorAt(1, faded);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(circle);

    QFont font;
    font.setPixelSize(std::max(1, qRound(width() * 0.4)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, m_initials);
}
