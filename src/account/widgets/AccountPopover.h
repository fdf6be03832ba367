#pragma once

// The pop-up window an account button opens: its AccountPanel at 320 pixels wide, above or below
// the button and centred on it, kept on the button's screen. A click outside closes it; a click on
// the button that opened it closes it without reaching the button, so that the button's press
// does not open it again at once. A panel taller than the screen scrolls.
//
// Threads: main thread.

#include "AccountViewContext.h"

#include <QWidget>

class AccountPanel;

class AccountPopover : public QWidget
{
    Q_OBJECT

public:
    enum class Edge { above, below };

    // A window of its own, owned by `owner`, which it opens beside.
    AccountPopover(AccountViewContext context, QWidget &owner);

    AccountPanel *panel() const { return m_panel; }
    void showBeside(Edge edge);

signals:
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget &m_owner;
    AccountPanel *m_panel;
};
