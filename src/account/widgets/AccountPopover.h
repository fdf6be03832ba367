#pragma once

// The pop-up window an account button opens: its AccountPanel at 320 pixels wide, above or below
// the button and centred on it, kept inside the button's window where it fits and on its screen.
// A click outside closes it; a click on the button that opened it closes it without reaching the
// button, so that the button's press does not open it again at once. It follows its panel's height
// while it shows; a panel taller than the screen scrolls. It is drawn raised above the window, with
// a faint border, so that it reads as a pop-up over a dark window.
//
// Threads: main thread.

#include "AccountViewContext.h"

#include <QWidget>

class AccountPanel;
class QScrollArea;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Sizes the pop-up to its panel, up to the screen's height, beside its button.
    void place();

    QWidget &m_owner;
    Edge m_edge = Edge::below;
    AccountPanel *m_panel;
    QScrollArea *m_scroll;
};
