#pragma once

// The account footer on a card, for the foot of a sidebar: a rectangle with corners of radius 10
// filled with the primary colour at 5 % and a 1-pixel border at 8 % inside its edge.
//
// Threads: main thread.

#include "AccountViewContext.h"

#include <QWidget>

class AccountFooter;

class AccountCard : public QWidget
{
    Q_OBJECT

public:
    explicit AccountCard(AccountViewContext context, QWidget *parent = nullptr);

    AccountFooter *footer() const { return m_footer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AccountFooter *m_footer;
};
