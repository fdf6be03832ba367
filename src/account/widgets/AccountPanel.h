#pragma once

// The account panel that each account button opens: the identity (avatar 36, the display name or
// "Sign in" in the headline style, the e-mail or "Not signed in" in caption and secondary), the
// store's last error in orange when it has one, the sign-in control, a divider and "Sign out",
// which asks before it signs out and is there whether or not anybody is signed in. A column
// 16 pixels inside every edge, 12 between its items. The error and the sign-in sentences wrap
// within the width the panel is given and are never cut; the name and the e-mail stay on one
// line each, ending in "…" when they do not fit.
//
// Each time the panel comes on screen it asks the store for a refresh (which the store ignores
// while signed out or while a fetch runs). It redraws whenever the store's identity, error, token
// or sign-in state changes, and writes none of them.
//
// Threads: main thread.

#include "AccountViewContext.h"
#include "kit/widgets/text/ElidedText.h"

#include <QWidget>

class AccountAvatar;
namespace kit {
class ElidedText;
}
class QPushButton;
class SignInControl;
class WrappingText;

class AccountPanel : public QWidget
{
    Q_OBJECT

public:
    // The width of the pop-up the panel is shown in.
    static constexpr int fixedWidth = 320;

    explicit AccountPanel(AccountViewContext context, QWidget *parent = nullptr);

    AccountAvatar *avatar() const { return m_avatar; }
    QString title() const;
    QString subtitle() const;
    // The error line; hidden while the store has no error.
    WrappingText *errorText() const { return m_error; }
    SignInControl *signInControl() const { return m_signIn; }
    QPushButton *signOutButton() const { return m_signOut; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showIdentity();

    AccountViewContext m_context;
    AccountAvatar *m_avatar;
    kit::ElidedText *m_title;
    kit::ElidedText *m_subtitle;
    WrappingText *m_error;
    SignInControl *m_signIn;
    QPushButton *m_signOut;
};
