/*
 * Wraps a base style and recolours enabled menu items and push button labels whose action or
 * widget is marked destructive. It does so by handing the base a changed copy of the style option;
 * everything else passes through untouched.
 */
#include "ThemeStyle.h"

#include "platform/DestructiveRole.h"

#include <QAbstractButton>
#include <QMenu>
#include <QStyleOptionMenuItem>

namespace {

// The action a menu draws in this item's place, if it is one.
const QAction *menuAction(const QStyleOption &option, const QWidget *widget)
{
    // The option does not carry the action, so it is found by position: the centre of the item's
    // rectangle.
    const auto *menu = qobject_cast<const QMenu *>(widget);
    return menu ? menu->actionAt(option.rect.center()) : nullptr;
}

} // namespace

ThemeStyle::ThemeStyle(QStyle *base, QColor destructive)
    : QProxyStyle(base)
    , m_destructive(destructive)
{
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // Disabled items skip both branches and keep their usual greyed look.
    const bool enabled = option->state & State_Enabled;
    if (element == CE_MenuItem && enabled) {
        const QAction *action = menuAction(*option, widget);
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && action && DestructiveRole::isMarked(*action)) {
            // The option is const and belongs to the caller, so the colours go into a copy.
            QStyleOptionMenuItem red = *item;
            red.palette.setColor(QPalette::Text, m_destructive);
            red.palette.setColor(QPalette::WindowText, m_destructive);
            red.palette.setColor(QPalette::ButtonText, m_destructive);
            // Highlight is the background of the item under the pointer, so that turns red too.
            red.palette.setColor(QPalette::Highlight, m_destructive);
            QProxyStyle::drawControl(element, &red, painter, widget);
            return;
        }
    }
    if (element == CE_PushButtonLabel && enabled && widget && DestructiveRole::isMarked(*widget)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton red = *button;
            red.palette.setColor(QPalette::ButtonText, m_destructive);
            QProxyStyle::drawControl(element, &red, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
