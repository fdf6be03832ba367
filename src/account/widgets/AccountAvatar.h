#pragma once

// The account's picture: a circle `size` across, filled with a gradient from the accent colour at
// the top left to the accent at 60 % opacity at the bottom right, with the initials of the store's
// identity ("?" without one) centred on it, bold and white at 0.4 × size. It redraws whenever the
// store's identity changes.
//
// Threads: main thread.

#include <QWidget>

class AccountStore;

class AccountAvatar : public QWidget
{
    Q_OBJECT

public:
    // `store` must outlive the view.
    AccountAvatar(AccountStore &store, int size, QWidget *parent = nullptr);

    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AccountStore &m_store;
    QString m_initials;
};
