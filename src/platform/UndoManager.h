#pragma once

// The one undo history of the editor: named groups of undo actions, as the editor's commit model
// needs them. Qt's QUndoStack does not fit: its commands run themselves when pushed and own their
// inverse, while here an action registered during an undo becomes the redo step (and one during a
// redo the undo step) of the group being run, under the same name.
//
// Invariants: a group is only pushed when it holds at least one action; registering outside an
// undo or redo clears the redo history; each history keeps at most `levelsOfUndo` groups, the
// oldest dropped first. Main thread only; actions run synchronously inside undo() and redo().

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class UndoManager : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

private:
    struct Group
    {
        QString name;
        QList<Action> actions;
    };

public:
    // Both histories as one value, opaque outside the manager: kept aside while they must not be
    // reached, then given back whole.
    class History
    {
        friend class UndoManager;
        QList<Group> m_undo;
        QList<Group> m_redo;
    };

    explicit UndoManager(QObject *parent = nullptr);

    // Groups nest; only the outermost end closes the group.
    void beginUndoGrouping();
    void endUndoGrouping();
    // Adds an action to the open group, to the group collecting the opposite step of a running
    // undo or redo, or, with no group open, to a group of its own.
    void registerUndo(Action action);
    // Names the group that the next registration joins (or the one just registered into).
    void setActionName(const QString &name);

    bool canUndo() const;
    bool canRedo() const;
    QString undoActionName() const;
    QString redoActionName() const;
    bool isUndoing() const { return m_running == Running::undo; }
    bool isRedoing() const { return m_running == Running::redo; }
    int groupingLevel() const { return m_groupDepth; }

    // Runs the newest group's actions, newest first. Nothing happens while a group is open or an
    // undo or redo is already running.
    void undo();
    void redo();
    void removeAllActions();
    // The undo and redo histories as they stand; a group still open is not part of them.
    History history() const;
    // Replaces everything with `history`, as removeAllActions() and then its steps would, within
    // the current level limit.
    void restoreHistory(History history);

    // 0 means no limit.
    void setLevelsOfUndo(int levels);
    int levelsOfUndo() const { return m_levels; }

signals:
    // The histories, their names or the running state changed; menus re-read the items.
    void changed();

private:
    enum class Running { none, undo, redo };

    void run(QList<Group> &from, QList<Group> &to, Running running);
    void push(QList<Group> &stack, Group group);
    Group *collectingGroup();

    QList<Group> m_undoStack;
    QList<Group> m_redoStack;
    Group m_open;
    Group m_collecting;
    int m_groupDepth = 0;
    int m_levels = 0;
    Running m_running = Running::none;
};
