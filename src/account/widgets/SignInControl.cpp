/*
 * Holds a sign-in button, a status line with a busy bar, a reopen button and a failure text, of
 * which showState() makes visible the ones that fit the store's token and browser flow. The
 * constructor builds them all and connects both fields to showState(). Clicks only call the store;
 * the visible result follows when the store's fields change.
 */
#include "SignInControl.h"

#include "account/AccountStore.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using State = AccountStore::BrowserFlow::State;

// Adding a widget to the layout makes the holder its parent. showState() relies on that: it hides
// a whole row through parentWidget(), so a widget must stay directly in its holder.
QWidget *row(std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return holder;
}

} // namespace

SignInControl::SignInControl(AccountStore &store, kit::TextRole textRole, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_signIn(new QPushButton(QStringLiteral("Sign In…"), this))
    , m_status(new WrappingText(kit::font(textRole), this))
    , m_reopen(new QPushButton(QStringLiteral("Open the Page Again"), this))
    , m_busy(new QProgressBar(this))
    , m_failure(new WrappingText(kit::font(textRole), this))
{
    m_status->setColour(kit::colour(kit::Colour::textSecondary));
    m_failure->setColour(kit::colour(kit::Colour::warning));
    kit::setButtonRole(*m_signIn, kit::ButtonRole::bordered);
    m_signIn->setFont(kit::font(kit::TextRole::body));
    kit::setButtonRole(*m_reopen, kit::ButtonRole::bordered);
    m_reopen->setFont(kit::font(kit::TextRole::body));
    // A range of 0 to 0 makes Qt draw a moving busy bar instead of a share done.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedSize(60, 6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(row({m_signIn}, this));
    layout->addWidget(row({m_busy, m_status}, this));
    layout->addWidget(row({m_reopen}, this));
    layout->addWidget(m_failure);

    connect(m_signIn, &QPushButton::clicked, this, [this] { m_store.signInInBrowser(Connect::Mode::start); });
    connect(m_reopen, &QPushButton::clicked, this, [this] { m_store.reopenBrowser(); });
    connect(&store.token, &ObservedSignals::changed, this, &SignInControl::showState);
    connect(&store.browserFlow, &ObservedSignals::changed, this, &SignInControl::showState);
    showState();
}

QString SignInControl::flowText() const
{
    const AccountStore::BrowserFlow &flow = m_store.browserFlow();
    switch (flow.state) {
    case State::idle:
        return {};
    case State::inBrowser:
        return QStringLiteral("Finish signing in in your browser.");
    case State::finishing:
        return QStringLiteral("Signing in…");
    case State::failed:
        return flow.message;
    }
    // Reached only for a value outside the four states.
    return {};
}

bool SignInControl::isBusy() const
{
    return m_store.browserFlow().state == State::finishing;
}

// Token and flow count separately, since an account switch runs a flow while a token is held.
// Signed in and inBrowser: the sign-in button is hidden, the status and the reopen button show.
// Signed out and failed: the sign-in button shows above the failure text.
void SignInControl::showState()
{
    const State state = m_store.browserFlow().state;
    const bool signedOut = !m_store.token();
    const bool following = state == State::inBrowser || state == State::finishing;
    m_signIn->parentWidget()->setVisible(signedOut);
    m_status->setText(following ? flowText() : QString());
    m_status->parentWidget()->setVisible(following);
    // The bar shares its row with the status, which also shows in inBrowser, so it is hidden by
    // itself.
    m_busy->setVisible(state == State::finishing);
    m_reopen->parentWidget()->setVisible(state == State::inBrowser);
    m_failure->setText(state == State::failed ? flowText() : QString());
    m_failure->setVisible(state == State::failed);
    // Signed in with an idle flow leaves nothing to show, and hiding the control itself also
    // removes its spacing from the layout around it.
    setVisible(signedOut || state != State::idle);
}
