#pragma once

// The account tab of the Settings window: who is signed in and on which computer, the dashboard
// page of the connected computers, switching account and signing out. A scroll view over one
// column, 24 pixels inside every edge and 18 between its items, at most 520 pixels wide with its
// margins and placed like every Settings pane's (SettingsColumn.h); every text wraps within it and
// is never cut.
//
// Two forms, chosen by whether the store has an identity (its cache):
//   with one     avatar 44, the display name and the e-mail; a box with "This computer" and the
//                device name the service knows this computer by; "Connected computers",
//                "Switch Account…" and "Sign out";
//   without one  avatar "?", "Sign in" and "Not signed in"; the store's last error in orange when
//                it has one; the sign-in control ("Sign In…" while no token is held, and the
//                browser sign-in's state).
// Both end with the note that the account works in Tessaline and Vistrel alike. The tab switches
// forms as soon as the store's identity comes or goes, and writes none of its fields.
//
// Each time the tab comes on screen it asks the store for a refresh. "Connected computers" opens
// the dashboard's "apps" page through the store's browser opener; a dashboard address that is not
// valid opens nothing and says nothing.
//
// Threads: main thread.

#include "AccountViewContext.h"

#include <QScrollArea>

class AccountAvatar;
class QPushButton;
class SignInControl;
class WrappingText;

class AccountSettingsView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 520;

    explicit AccountSettingsView(AccountViewContext context, QWidget *parent = nullptr);

    QWidget *column() const { return m_column; }
    AccountAvatar *avatar() const { return m_avatar; }
    WrappingText *titleText() const { return m_title; }
    WrappingText *subtitleText() const { return m_subtitle; }
    // The box and the buttons shown with an identity.
    QWidget *identityDetails() const { return m_details; }
    WrappingText *deviceText() const { return m_device; }
    QPushButton *connectedButton() const { return m_connected; }
    QPushButton *switchButton() const { return m_switch; }
    QPushButton *signOutButton() const { return m_signOut; }
    WrappingText *errorText() const { return m_error; }
    SignInControl *signInControl() const { return m_signIn; }
    WrappingText *noteText() const { return m_note; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeIdentityRow();
    QWidget *makeDetails();
    void showIdentity();
    void openConnectedComputers();

    AccountViewContext m_context;
    QWidget *m_column;
    AccountAvatar *m_avatar = nullptr;
    WrappingText *m_title = nullptr;
    WrappingText *m_subtitle = nullptr;
    QWidget *m_details = nullptr;
    WrappingText *m_device = nullptr;
    QPushButton *m_connected = nullptr;
    QPushButton *m_switch = nullptr;
    QPushButton *m_signOut = nullptr;
    WrappingText *m_error;
    SignInControl *m_signIn;
    WrappingText *m_note;
};
