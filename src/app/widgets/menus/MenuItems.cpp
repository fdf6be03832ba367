/*
 * Creates menu actions and ties them to handlers and observed fields. Every handler checks for a
 * modal dialog at the moment it is triggered, and the connections use the action as context, so
 * they end when it is deleted.
 */
#include "app/widgets/menus/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

QAction *newItem(QMenu &menu, const QString &title, const QList<QKeySequence> &keys)
{
    QAction *action = menu.addAction(title);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

// A modal dialog asks its question first; nothing acts behind it.
bool questionOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

QAction *addItem(QMenu &menu, const QString &title, const QList<QKeySequence> &keys,
                 std::function<void()> run)
{
    QAction *action = newItem(menu, title, keys);
    QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] {
        if (!questionOpen())
            run();
    });
    return action;
}

QAction *addToggle(QMenu &menu, const QString &title, const QList<QKeySequence> &keys, Fields fields,
                   std::function<bool()> isOn, std::function<void(bool)> set)
{
    QAction *action = newItem(menu, title, keys);
    action->setCheckable(true);
    QObject::connect(action, &QAction::triggered, action, [action, isOn, set = std::move(set)] {
        if (!questionOpen())
            set(!isOn());
        // Qt has already flipped the check mark by the time triggered arrives, so it is set back
        // to the real value even when a dialog blocked the change.
        action->setChecked(isOn());
    });
    follow(*action, fields, [isOn](QAction &toggle) { toggle.setChecked(isOn()); });
    return action;
}

void follow(QAction &action, Fields fields, const std::function<void(QAction &)> &update)
{
    update(action);
    // Each connection keeps its own copy of `update`, because the caller's function may be a
    // temporary.
    for (const ObservedSignals *field : fields)
        QObject::connect(field, &ObservedSignals::changed, &action, [&action, update] { update(action); });
}
