/*
 * Builds both forms of the account tab at once and switches between them by visibility. The
 * constructor makes the column, makeIdentityRow() and makeDetails() fill in the members that start
 * as null, and only then can showIdentity() write the texts and show or hide the details and the
 * error. It runs again on a change of the store's cache or last error. The buttons call the store
 * or start the sign-out question and update nothing here themselves.
 */
#include "AccountSettingsView.h"

#include "AccountAvatar.h"
#include "SettingsColumn.h"
#include "SignInControl.h"
#include "account/AccountStore.h"
#include "account/QuenloAPI.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/process/Async.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A group box without a title: a faint rounded panel with a faint border inside its edge.
class GroupBox : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::paintCard(painter, QRectF(rect()), kit::Spacing::radiusControl,
                       kit::colour(kit::Colour::text, 0.04), kit::colour(kit::Colour::text, 0.10));
    }
};

// A labelled row of the box: the label in secondary, right-aligned in at least 80 pixels (wider
// when its words need it), then the value wrapping under itself.
QWidget *labelledRow(const QString &label, WrappingText *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *name = new QLabel(label, row);
    name->setFont(kit::font(kit::TextRole::body));
    name->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The minimum raises the label and the Fixed policy keeps it from growing: a hint of 70 gives
    // 80, one of 110 stays 110. The value takes the rest of the row through its stretch of 1.
    name->setMinimumWidth(80);
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    kit::setTextColour(*name, kit::colour(kit::Colour::textSecondary));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(name, 0, Qt::AlignTop);
    // Adding the value to the layout makes `row` its parent, whatever parent it was created with.
    layout->addWidget(value, 1, Qt::AlignTop);
    return row;
}

} // namespace

// m_column starts without a parent, because the texts and the sign-in control need it as theirs
// before there is a content widget to hold it; it is adopted when it is placed below. The class
// declares it before them, and m_context before the control that takes its store, and that order
// must stay.
AccountSettingsView::AccountSettingsView(AccountViewContext context, QWidget *parent)
    : QScrollArea(parent)
    , m_context(std::move(context))
    , m_column(new QWidget)
    , m_error(new WrappingText(kit::font(kit::TextRole::body), m_column))
    , m_signIn(new SignInControl(m_context.store, kit::TextRole::body, m_column))
    , m_note(new WrappingText(kit::font(kit::TextRole::caption), m_column))
{
    setObjectName(QStringLiteral("AccountSettingsView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_column->setMaximumWidth(columnWidth);
    m_error->setColour(kit::colour(kit::Colour::warning));
    m_note->setColour(kit::colour(kit::Colour::textSecondary));
    m_note->setText(QStringLiteral("This account works in both Tessaline and Vistrel on this computer; "
                                   "signing out here signs out both."));

    auto *items = new QVBoxLayout(m_column);
    // With 24 pixels on both sides, a column at its maximum of 520 leaves 472 for the items.
    SettingsColumn::insetContent(*items);
    items->setSpacing(18);
    items->addWidget(makeIdentityRow());
    items->addWidget(makeDetails());
    items->addWidget(m_error);
    items->addWidget(m_signIn);
    items->addWidget(m_note);
    items->addStretch();

    auto *content = new QWidget;
    // The content gets its layout before setWidget(), as QScrollArea requires; the scroll area
    // then owns the content and, through it, the column.
    SettingsColumn::place(*content, *m_column);
    setWidget(content);

    // Listed by their common base so that one loop connects both. The token and the browser flow
    // are missing here because the sign-in control follows them itself.
    for (ObservedSignals *field : {static_cast<ObservedSignals *>(&m_context.store.cache),
                                   static_cast<ObservedSignals *>(&m_context.store.lastError)})
        connect(field, &ObservedSignals::changed, this, &AccountSettingsView::showIdentity);
    showIdentity();
}

QWidget *AccountSettingsView::makeIdentityRow()
{
    auto *row = new QWidget(m_column);
    m_avatar = new AccountAvatar(m_context.store, 44, row);
    m_title = new WrappingText(kit::font(kit::TextRole::title3, kit::Weight::semibold), row);
    m_subtitle = new WrappingText(kit::font(kit::TextRole::body), row);
    m_subtitle->setColour(kit::colour(kit::Colour::textSecondary));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(m_title);
    names->addWidget(m_subtitle);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_avatar, 0, Qt::AlignVCenter);
    layout->addLayout(names, 1);
    return row;
}

// Puts the box and the buttons in one widget, so that showIdentity() hides them with one call and
// the column closes the gap.
QWidget *AccountSettingsView::makeDetails()
{
    m_details = new QWidget(m_column);
    auto *box = new GroupBox(m_details);
    m_device = new WrappingText(kit::font(kit::TextRole::body), box);
    auto *boxRows = new QVBoxLayout(box);
    boxRows->setContentsMargins(10, 8, 10, 8);
    boxRows->setSpacing(8);
    boxRows->addWidget(labelledRow(QStringLiteral("This computer"), m_device, box));

    m_connected = new QPushButton(QStringLiteral("Connected computers"), m_details);
    m_switch = new QPushButton(QStringLiteral("Switch Account…"), m_details);
    m_signOut = new QPushButton(QStringLiteral("Sign out"), m_details);
    for (QPushButton *button : {m_connected, m_switch, m_signOut}) {
        kit::setButtonRole(*button, kit::ButtonRole::bordered);
        button->setFont(kit::font(kit::TextRole::body));
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(m_connected);
    buttons->addStretch();
    buttons->addWidget(m_switch);
    buttons->addWidget(m_signOut);

    auto *layout = new QVBoxLayout(m_details);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(box);
    layout->addLayout(buttons);

    connect(m_connected, &QPushButton::clicked, this, &AccountSettingsView::openConnectedComputers);
    // Starts the same browser sign-in as the sign-in control, but in the switchAccount mode. Its
    // progress shows in that control, which appears for a flow that is not idle even while a token
    // is held.
    connect(m_switch, &QPushButton::clicked, this,
            [this] { m_context.store.signInInBrowser(Connect::Mode::switchAccount); });
    connect(m_signOut, &QPushButton::clicked, this,
            [this] { Async::detach(AccountCopy::confirmSignOut(m_context.dialogs(), m_context.store)); });
    return m_details;
}

// Reads the whole state afresh, so it does not matter which of the two fields changed or in what
// order.
void AccountSettingsView::showIdentity()
{
    const std::optional<AccountSnapshot> identity = AccountCopy::identity(m_context.store);
    m_title->setText(identity ? AccountCopy::displayName(*identity) : QStringLiteral("Sign in"));
    m_subtitle->setText(identity ? identity->user.email : QStringLiteral("Not signed in"));
    m_details->setVisible(identity.has_value());
    m_device->setText(identity ? identity->device.name : QString());
    const std::optional<QString> &error = m_context.store.lastError();
    m_error->setText(error.value_or(QString()));
    // Unlike the account panel, the tab hides the error while there is an identity: an error that
    // comes with an account in the cache is put in the label but stays unseen.
    m_error->setVisible(!identity && error);
}

void AccountSettingsView::openConnectedComputers()
{
    const QUrl page = QuenloAPI::withPath(QuenloAPI::dashboard(), QStringLiteral("apps"));
    if (page.isValid())
        m_context.store.openInBrowser(page);
}

// Qt also sends this event when a minimised window is restored, so that asks for a refresh too.
void AccountSettingsView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    m_context.store.refresh();
}
