/*
 * Builds a bar's two menus, which share their editing entries through addEdits(); triggering an
 * entry calls the matching callable from BarActions. The context menu puts seeking first and keeps
 * only that when the bar is locked.
 */
#include "BarMenus.h"

#include "platform/dialogs/DestructiveRole.h"

#include <QMenu>

namespace {

void addEdits(QMenu &menu, const BarActions &actions)
{
    // The menu is the connection's context, so the connection ends with it; connect() stores its
    // own copy of the callable.
    QObject::connect(menu.addAction(QStringLiteral("Merge with next")), &QAction::triggered, &menu,
                     actions.merge);
    QObject::connect(menu.addAction(QStringLiteral("Split in half")), &QAction::triggered, &menu,
                     actions.split);
    menu.addSeparator();
    QAction *remove = menu.addAction(QStringLiteral("Delete"));
    DestructiveRole::mark(*remove);
    QObject::connect(remove, &QAction::triggered, &menu, actions.remove);
}

} // namespace

QMenu *barMenu(const BarActions &actions, QWidget *parent)
{
    // The parent owns the menu; with a null parent the caller must delete it.
    auto *menu = new QMenu(parent);
    addEdits(*menu, actions);
    return menu;
}

QMenu *barContextMenu(const BarActions &actions, bool locked, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QObject::connect(menu->addAction(QStringLiteral("Seek here")), &QAction::triggered, menu, actions.seek);
    if (!locked)
        addEdits(*menu, actions);
    return menu;
}
