/*
 * Builds the panel's column once in the constructor; afterwards only texts and the error line's
 * visibility change here. The store drives it: a change of the cache or of the last error runs
 * showIdentity(), which reads both afresh, while the avatar and the sign-in control are given the
 * store themselves. Coming on screen asks for a refresh, and what that changes in the two fields
 * returns through the same signals.
 */
#include "AccountPanel.h"

#include "AccountAvatar.h"
#include "SignInControl.h"
#include "account/AccountStore.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/process/Async.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The line is the frame's own background. A plain QFrame has no frame shape, so the colour must go
// into the Window role and auto-fill must be on, or the pixel row would stay blank.
QFrame *divider(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFixedHeight(1);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kit::colour(kit::Colour::text, 0.12));
    frame->setPalette(palette);
    return frame;
}

} // namespace

// m_context is declared first in the class, so it is filled before the children that take
// m_context.store; `context` itself has been moved from by then.
AccountPanel::AccountPanel(AccountViewContext context, QWidget *parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_avatar(new AccountAvatar(m_context.store, 36, this))
    , m_title(new kit::ElidedText(kit::font(kit::TextRole::headline), Qt::ElideRight, this))
    , m_subtitle(new kit::ElidedText(kit::font(kit::TextRole::caption), Qt::ElideRight, this))
    , m_error(new WrappingText(kit::font(kit::TextRole::caption), this))
    , m_signIn(new SignInControl(m_context.store, kit::TextRole::caption, this))
    , m_signOut(new QPushButton(QStringLiteral("Sign out"), this))
{
    kit::setTone(*m_subtitle, kit::Colour::textSecondary);
    m_error->setColour(kit::colour(kit::Colour::warning));
    kit::setButtonRole(*m_signOut, kit::ButtonRole::plain);
    m_signOut->setFont(kit::font(kit::TextRole::caption));
    kit::setTone(*m_signOut, kit::Colour::textSecondary);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(m_title);
    names->addWidget(m_subtitle);
    auto *identityRow = new QHBoxLayout;
    identityRow->setSpacing(10);
    identityRow->addWidget(m_avatar, 0, Qt::AlignVCenter);
    identityRow->addLayout(names, 1);
    auto *signOutRow = new QHBoxLayout;
    signOutRow->addStretch();
    signOutRow->addWidget(m_signOut);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addLayout(identityRow);
    column->addWidget(m_error);
    column->addWidget(m_signIn);
    column->addWidget(divider(this));
    column->addLayout(signOutRow);

    connect(m_signOut, &QPushButton::clicked, this,
            [this] { Async::detach(AccountCopy::confirmSignOut(m_context.dialogs(), m_context.store)); });
    // The casts to the common base give the braced list one element type, so one loop can connect
    // both fields.
    for (ObservedSignals *field : {static_cast<ObservedSignals *>(&m_context.store.cache),
                                   static_cast<ObservedSignals *>(&m_context.store.lastError)})
        connect(field, &ObservedSignals::changed, this, &AccountPanel::showIdentity);
    // The signals report later changes; what the store already holds must be shown here.
    showIdentity();
}

QString AccountPanel::title() const
{
    return m_title->text();
}

QString AccountPanel::subtitle() const
{
    return m_subtitle->text();
}

void AccountPanel::showIdentity()
{
    const std::optional<AccountSnapshot> identity = AccountCopy::identity(m_context.store);
    m_title->setText(identity ? AccountCopy::displayName(*identity) : QStringLiteral("Sign in"));
    m_subtitle->setText(identity ? identity->user.email : QStringLiteral("Not signed in"));
    const std::optional<QString> &error = m_context.store.lastError();
    m_error->setText(error.value_or(QString()));
    // A hidden widget takes neither height nor spacing in the box layout, so without an error the
    // sign-in control moves up under the identity.
    m_error->setVisible(error.has_value());
}

void AccountPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_context.store.refresh();
}
