#pragma once

// The pieces every menu is made of. An item is a QAction whose keys work in whichever editor
// window is in front (an application-wide shortcut); the first key is the one its menu shows. The
// handler never runs while a modal dialog is open, so a key pressed while a question is asked
// does nothing behind it, and a disabled item's keys do nothing at all. follow() keeps a title,
// check mark or enabled state in step with the editor fields it is computed from, and nothing
// else.
//
// Threads: main thread.

#include "platform/Observed.h"
#include "platform/process/Async.h"

#include <QCoroTask>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;

using Fields = std::initializer_list<const ObservedSignals *>;

QAction *addItem(QMenu &menu, const QString &title, const QList<QKeySequence> &keys,
                 std::function<void()> run);
// A checkable item that shows isOn(), now and at every change of `fields`. Choosing it calls `set`
// with the opposite value; the check mark then shows isOn() again, whatever `set` did.
QAction *addToggle(QMenu &menu, const QString &title, const QList<QKeySequence> &keys, Fields fields,
                   std::function<bool()> isOn, std::function<void(bool)> set);
// Runs `update` now and after every change of one of `fields`, while `action` lives.
void follow(QAction &action, Fields fields, const std::function<void(QAction &)> &update);

// Starts a command's task; nobody waits for its answer.
template<class T> void start(QCoro::Task<T> task)
{
    Async::detach(
        [](QCoro::Task<T> running) -> QCoro::Task<> { co_await std::move(running); }(std::move(task)));
}
