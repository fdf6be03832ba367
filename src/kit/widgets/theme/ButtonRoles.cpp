/*
 * Keeps a button's role as a dynamic property on the widget, where the theme's style finds it
 * through hasButtonRole and buttonRole when it sizes or draws the button. setButtonRole also sets
 * the behaviour that goes with the role, such as focus, cursor and default handling. Both
 * factories finish through it.
 */
#include "kit/widgets/theme/ButtonRoles.h"

#include "kit/Icons.h"
#include "kit/widgets/theme/ThemeStyle.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QPushButton>
#include <QToolButton>

namespace kit {

namespace {

constexpr char roleProperty[] = "kitButtonRole";

} // namespace

void setButtonRole(QAbstractButton &button, ButtonRole role)
{
    // The property goes first: where useThemeStyle gives the button its own style, the polish that
    // follows looks for a role before it turns on hover repaints.
    button.setProperty(roleProperty, int(role));
    useThemeStyle(button);
    if (role == ButtonRole::destructive)
        DestructiveRole::mark(button);
    const bool quiet = role == ButtonRole::plain || role == ButtonRole::link;
    if (quiet || role == ButtonRole::segment)
        button.setFocusPolicy(Qt::NoFocus);
    if (quiet)
        button.setCursor(Qt::PointingHandCursor);
    if (role == ButtonRole::segment)
        button.setCheckable(true);
    // A QPushButton inside a dialog is auto-default unless told otherwise, so Enter could press a
    // button of another role instead of the prominent one.
    if (auto *push = qobject_cast<QPushButton *>(&button)) {
        push->setFlat(quiet);
        if (role == ButtonRole::prominent)
            push->setDefault(true);
        else
            push->setAutoDefault(false);
    }
    // The style pads the roles differently, so a new role can change the size hint.
    button.updateGeometry();
    button.update();
}

ButtonRole buttonRole(const QWidget &widget)
{
    const QVariant role = widget.property(roleProperty);
    return role.isValid() ? ButtonRole(role.toInt()) : ButtonRole::bordered;
}

bool hasButtonRole(const QWidget &widget)
{
    // bordered is stored as 0, so this asks whether a value exists, not what it is.
    return widget.property(roleProperty).isValid();
}

QPushButton *makeButton(const QString &title, ButtonRole role, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    setButtonRole(*button, role);
    return button;
}

QToolButton *makeSymbolButton(const QString &symbol, int points, int side, const QColor &tint,
                              const QString &help, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(side, side);
    button->setIconSize(QSize(points, points));
    button->setIcon(Icons::icon(symbol, points, tint));
    button->setToolTip(help);
    button->setProperty("symbol", symbol);
    setButtonRole(*button, ButtonRole::plain);
    return button;
}

void hideMenuArrow(QToolButton &button)
{
    // A style sheet, kept here in the kit: Fusion always draws the arrow of a menu button.
    button.setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
}

} // namespace kit
