#pragma once

// The account button: the avatar and a name on one line, whose press opens the account panel in a
// pop-up and whose second press closes it again; a click outside closes it too. The tooltip is the
// user's e-mail, or "Your Quenlo account" without identity. It has three forms:
//
//   footer   display name or "Sign in", callout medium; avatar 26, 9 apart; fills its width;
//            margins 10 × 8; no background; the panel opens above.
//   pill     short name, callout medium; avatar 20, 6 apart; its ideal size; margins 5 leading,
//            11 trailing, 5 top and bottom; a faint capsule; the panel opens below.
//   toolbar  short name, callout; avatar 20, 6 apart; its ideal size; margins 6 leading and 8
//            trailing; a toolbar button's highlight while pressed or open; the panel opens below.
//
// The pop-up is made at the first press and kept; each showing refreshes the account (the panel's
// rule). The button redraws whenever the store's identity changes and writes nothing.
//
// Threads: main thread.

#include "AccountViewContext.h"
#include "kit/widgets/text/ElidedText.h"

#include <QAbstractButton>

class AccountAvatar;
class AccountPopover;
namespace kit {
class ElidedText;
}

class AccountButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Form { footer, pill, toolbar };

    AccountButton(Form form, AccountViewContext context, QWidget *parent = nullptr);

    Form form() const { return m_form; }
    bool isOpen() const;
    // None before the first press.
    AccountPopover *popover() const { return m_popover; }
    AccountAvatar *avatar() const { return m_avatar; }
    QString nameText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();
    void showIdentity();

    Form m_form;
    AccountViewContext m_context;
    AccountAvatar *m_avatar;
    kit::ElidedText *m_name;
    AccountPopover *m_popover = nullptr;
};

// The full-width row at the foot of a sidebar (inside AccountCard).
class AccountFooter : public AccountButton
{
    Q_OBJECT

public:
    explicit AccountFooter(AccountViewContext context, QWidget *parent = nullptr);
};

// The capsule over a page's top-right corner.
class AccountPill : public AccountButton
{
    Q_OBJECT

public:
    explicit AccountPill(AccountViewContext context, QWidget *parent = nullptr);
};

// The last item of the project window's toolbar.
class AccountToolbarButton : public AccountButton
{
    Q_OBJECT

public:
    explicit AccountToolbarButton(AccountViewContext context, QWidget *parent = nullptr);
};
