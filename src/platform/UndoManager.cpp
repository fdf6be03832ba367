/*
 * Collects registered actions into groups and moves those groups between two stacks. Outside an
 * undo or redo, actions gather in `m_open` and reach the undo stack when the outermost group ends.
 * While run() executes a group, they gather in `m_collecting` instead, which run() then pushes
 * onto the opposite stack.
 */
#include "UndoManager.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUndo, "vistrel.undo")

UndoManager::UndoManager(QObject *parent)
    : QObject(parent)
{
}

void UndoManager::beginUndoGrouping()
{
    if (m_groupDepth++ == 0)
        m_open = Group {};
}

void UndoManager::endUndoGrouping()
{
    if (m_groupDepth == 0) {
        qCWarning(lcUndo, "endUndoGrouping without an open group");
        return;
    }
    // With two nested groups the depth goes from 2 to 1 here and nothing is pushed; the second end
    // reaches 0 and goes on. A group without actions leaves no step behind.
    if (--m_groupDepth > 0 || m_open.actions.isEmpty())
        return;
    if (m_running != Running::none) {
        // A group opened by an action being undone or redone belongs to the opposite step.
        m_collecting.actions.append(m_open.actions);
        if (!m_open.name.isEmpty())
            m_collecting.name = m_open.name;
        m_open = Group {};
        return;
    }
    // The exchange empties `m_open` before changed() is emitted, so listeners see a closed group.
    push(m_undoStack, std::exchange(m_open, Group {}));
    emit changed();
}

UndoManager::Group *UndoManager::collectingGroup()
{
    // A group opened by a running action has a depth above 0 and uses `m_open` first;
    // endUndoGrouping() merges it into `m_collecting`.
    if (m_running != Running::none && m_groupDepth == 0)
        return &m_collecting;
    return m_groupDepth > 0 ? &m_open : nullptr;
}

void UndoManager::registerUndo(Action action)
{
    // A new edit makes the redo steps stale. Actions registered by a running undo or redo must not
    // clear them, since they build the opposite step.
    if (m_running == Running::none && !m_redoStack.isEmpty()) {
        m_redoStack.clear();
        emit changed();
    }
    if (Group *group = collectingGroup()) {
        group->actions.append(std::move(action));
        return;
    }
    beginUndoGrouping();
    m_open.actions.append(std::move(action));
    endUndoGrouping();
}

void UndoManager::setActionName(const QString &name)
{
    if (Group *group = collectingGroup()) {
        group->name = name;
        return;
    }
    QList<Group> &last = m_running == Running::undo ? m_redoStack : m_undoStack;
    if (!last.isEmpty() && last.last().name != name) {
        last.last().name = name;
        emit changed();
    }
}

bool UndoManager::canUndo() const
{
    return !m_undoStack.isEmpty() && m_running == Running::none && m_groupDepth == 0;
}

bool UndoManager::canRedo() const
{
    return !m_redoStack.isEmpty() && m_running == Running::none && m_groupDepth == 0;
}

QString UndoManager::undoActionName() const
{
    return m_undoStack.isEmpty() ? QString() : m_undoStack.last().name;
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.isEmpty() ? QString() : m_redoStack.last().name;
}

void UndoManager::undo()
{
    if (canUndo())
        run(m_undoStack, m_redoStack, Running::undo);
}

void UndoManager::redo()
{
    if (canRedo())
        run(m_redoStack, m_undoStack, Running::redo);
}

void UndoManager::run(QList<Group> &from, QList<Group> &to, Running running)
{
    // The group is taken off its stack before it runs, so its actions work on a history that no
    // longer holds it.
    const Group group = from.takeLast();
    m_running = running;
    // The opposite step starts with the same name, which an action may still replace.
    m_collecting = Group {group.name, {}};
    // Actions registered as A, B are undone as B, A. Their inverses are registered in that order,
    // so the redo runs A's inverse first and restores the original order.
    for (auto action = group.actions.crbegin(); action != group.actions.crend(); ++action)
        (*action)();
    m_running = Running::none;
    // If no action registered an inverse, the step is gone from both stacks.
    if (!m_collecting.actions.isEmpty())
        push(to, std::exchange(m_collecting, Group {}));
    emit changed();
}

void UndoManager::push(QList<Group> &stack, Group group)
{
    stack.append(std::move(group));
    // With a limit of 3, a fourth group removes one from the front, where the oldest is.
    if (m_levels > 0 && stack.size() > m_levels)
        stack.remove(0, stack.size() - m_levels);
}

void UndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    m_open = Group {};
    m_groupDepth = 0;
    emit changed();
}

UndoManager::History UndoManager::history() const
{
    History held;
    held.m_undo = m_undoStack;
    held.m_redo = m_redoStack;
    return held;
}

void UndoManager::restoreHistory(History history)
{
    m_undoStack = std::move(history.m_undo);
    m_redoStack = std::move(history.m_redo);
    m_open = Group {};
    m_groupDepth = 0;
    // Setting the same limit again trims the restored stacks and emits changed().
    setLevelsOfUndo(m_levels);
}

void UndoManager::setLevelsOfUndo(int levels)
{
    m_levels = std::max(levels, 0);
    for (QList<Group> *stack : {&m_undoStack, &m_redoStack}) {
        if (m_levels > 0 && stack->size() > m_levels)
            stack->remove(0, stack->size() - m_levels);
    }
    emit changed();
}
