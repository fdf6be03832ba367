/*
 * Shows the account as a button in one of three forms and toggles its panel. lookOf() holds the
 * measurements that the constructor and toggle() use; the subclasses only choose a form and set an
 * object name. Clicks go to toggle() and changes of the store's cache to showIdentity().
 * paintEvent() draws just the background, since the avatar and the name are child widgets.
 */
#include "AccountButton.h"

#include "AccountAvatar.h"
#include "AccountPopover.h"
#include "account/AccountStore.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/ElidedText.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

struct FormLook
{
    int avatar;
    int spacing;
    // In the order left, top, right, bottom: the pill's 5, 5, 11, 5 leaves more room after the
    // name than before the avatar.
    QMargins margins;
    kit::Weight weight;
    AccountPopover::Edge edge;
};

FormLook lookOf(AccountButton::Form form)
{
    switch (form) {
    case AccountButton::Form::footer:
        return {26, 9, {10, 8, 10, 8}, kit::Weight::medium, AccountPopover::Edge::above};
    case AccountButton::Form::pill:
        return {20, 6, {5, 5, 11, 5}, kit::Weight::medium, AccountPopover::Edge::below};
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case AccountButton::Form::toolbar:
        break;
    }
    // The toolbar's highlight is the button's own rectangle: the margins keep the name off its
    // edge, and off the window's, as the other toolbar items keep theirs.
    return {20, 6, {6, 0, 8, 0}, kit::Weight::regular, AccountPopover::Edge::below};
}

} // namespace

AccountButton::AccountButton(Form form, AccountViewContext context, QWidget *parent)
    : QAbstractButton(parent)
    , m_form(form)
    , m_context(std::move(context))
{
    const FormLook look = lookOf(form);
    // The parameter was moved into m_context above, so from here on only the member may be used.
    m_avatar = new AccountAvatar(m_context.store, look.avatar, this);
    m_name = new kit::ElidedText(kit::font(kit::TextRole::callout, look.weight), Qt::ElideRight, this);
    // Mouse events pass through the children to the button; a press on the avatar or the name
    // counts as a press on the button itself.
    for (QWidget *child : {static_cast<QWidget *>(m_avatar), static_cast<QWidget *>(m_name)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    // In the footer the name takes the spare width, which the expanding policy below makes
    // available; in the other forms it gets no stretch.
    row->addWidget(m_name, form == Form::footer ? 1 : 0, Qt::AlignVCenter);
    if (form == Form::footer)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Like the other buttons of the windows it sits in, it takes no keyboard focus from them.
    setFocusPolicy(Qt::NoFocus);

    connect(this, &QAbstractButton::clicked, this, &AccountButton::toggle);
    connect(&m_context.store.cache, &ObservedSignals::changed, this, &AccountButton::showIdentity);
    // The signal reports later changes only, so the first name and tooltip are set here.
    showIdentity();
}

bool AccountButton::isOpen() const
{
    // The pop-up is null until the first press.
    return m_popover && m_popover->isVisible();
}

QString AccountButton::nameText() const
{
    return m_name->text();
}

void AccountButton::toggle()
{
    if (isOpen()) {
        // No update() is needed on this path: the closed signal, connected below, brings the
        // repaint.
        m_popover->close();
        return;
    }
    if (!m_popover) {
        m_popover = new AccountPopover(m_context, *this);
        // A click outside closes the pop-up without passing through toggle(), and the toolbar's
        // highlight has to go then too. Connecting where the pop-up is made keeps it to one
        // connection, however often it is shown.
        connect(m_popover, &AccountPopover::closed, this, qOverload<>(&QWidget::update));
    }
    m_popover->showBeside(lookOf(m_form).edge);
    // isOpen() has changed, and the toolbar form paints its highlight from it.
    update();
}

void AccountButton::showIdentity()
{
    const std::optional<AccountSnapshot> identity = AccountCopy::identity(m_context.store);
    // Only the footer says "Sign in" without an identity; the other forms leave that case to
    // shortName(), which takes the optional itself.
    if (m_form == Form::footer)
        m_name->setText(identity ? AccountCopy::displayName(*identity) : QStringLiteral("Sign in"));
    else
        m_name->setText(AccountCopy::shortName(identity));
    setToolTip(identity ? identity->user.email : QStringLiteral("Your Quenlo account"));
    // Another name can need another width, so the surrounding layout has to ask for the size
    // again.
    updateGeometry();
}

void AccountButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half the height as radius makes the ends round: a pill 30 high gets a radius of 15. The
    // footer matches neither branch and stays without a background.
    if (m_form == Form::pill)
        kit::paintCard(painter, QRectF(rect()), height() / 2.0, kit::colour(kit::Colour::text, 0.07),
                       kit::colour(kit::Colour::text, 0.10));
    else if (m_form == Form::toolbar && (isDown() || isOpen()))
        kit::paintCard(painter, QRectF(rect()), kit::Spacing::radiusControl, kit::colour(kit::Colour::fill));
}

AccountFooter::AccountFooter(AccountViewContext context, QWidget *parent)
    : AccountButton(Form::footer, std::move(context), parent)
{
    // Lets findChild() and style sheets tell this form from the others.
    setObjectName(QStringLiteral("AccountFooter"));
}

AccountPill::AccountPill(AccountViewContext context, QWidget *parent)
    : AccountButton(Form::pill, std::move(context), parent)
{
    setObjectName(QStringLiteral("AccountPill"));
}

AccountToolbarButton::AccountToolbarButton(AccountViewContext context, QWidget *parent)
    : AccountButton(Form::toolbar, std::move(context), parent)
{
    setObjectName(QStringLiteral("AccountToolbarButton"));
}
