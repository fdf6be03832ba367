#pragma once

// Where the account panel and the account tab start a sign-in and follow it: "Sign In…" while no
// token is held (it opens the connect page through signInInBrowser(start)), and under it the
// browser sign-in's state: in the browser, "Finish signing in in your browser." with "Open the
// Page Again"; finishing, "Signing in…" with a busy indicator; failed, its sentence in orange.
// The control hides itself when it has nothing to show. It follows the store's token and
// browserFlow and writes neither.
//
// Threads: main thread.

#include "kit/TypeScale.h"

#include <QWidget>

class AccountStore;
class QProgressBar;
class QPushButton;
class WrappingText;

class SignInControl : public QWidget
{
    Q_OBJECT

public:
    // `store` must outlive the view; `textRole` is the type of its sentences.
    SignInControl(AccountStore &store, kit::TextRole textRole, QWidget *parent = nullptr);

    QPushButton *signInButton() const { return m_signIn; }
    QPushButton *reopenButton() const { return m_reopen; }
    // The sentence of the flow's state, empty while idle.
    QString flowText() const;
    bool isBusy() const;

private:
    void showState();

    AccountStore &m_store;
    QPushButton *m_signIn;
    WrappingText *m_status;
    QPushButton *m_reopen;
    QProgressBar *m_busy;
    WrappingText *m_failure;
};
