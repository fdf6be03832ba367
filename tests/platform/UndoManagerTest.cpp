/*
 * Drives the undo manager through a tiny document whose changes register their own inverses, then
 * checks values, action names and what can be undone or redone. An undo runs the registered
 * inverse, and that inverse registers the next one, which becomes the redo. Steps are bounded by
 * begin and end calls rather than by turns of an event loop, so no test has to wait. The later
 * tests cover the limit on steps, calls made at the wrong moment, and a history that is set aside
 * and restored.
 */
#include "platform/UndoManager.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A document of one integer whose every change registers its inverse, the way the editor's
// commit registers a step back to the previous project.
struct Counter
{
    UndoManager undo;
    int value = 0;
    QStringList log;

    // Changes the value and registers the way back. From 0, set(1, "A") registers set(0, "A");
    // undoing runs that, which registers set(1, "A") for the redo. Pass false for `group` when the
    // caller has already opened a group.
    void set(int next, const QString &name, bool group = true)
    {
        const int previous = value;
        value = next;
        log << QStringLiteral("%1->%2").arg(previous).arg(next);
        // While a step is being undone or redone, the inverse belongs to the step in progress, so
        // no group is opened for it.
        const bool own = group && !undo.isUndoing() && !undo.isRedoing();
        if (own)
            undo.beginUndoGrouping();
        // The old value and the name are captured by copy, since the step may run long after this
        // call has returned.
        undo.registerUndo([this, previous, name] { set(previous, name); });
        undo.setActionName(name);
        if (own)
            undo.endUndoGrouping();
    }
};

TEST(UndoManager, UndoAndRedoAlternateUnderTheSameName)
{
    Counter doc;
    doc.set(1, "Split Clip");
    EXPECT_EQ(doc.undo.undoActionName(), "Split Clip");
    // Several rounds show that a step survives being passed back and forth, without piling up or
    // losing its name.
    for (int round = 0; round < 5; ++round) {
        doc.undo.undo();
        EXPECT_EQ(doc.value, 0);
        EXPECT_FALSE(doc.undo.canUndo());
        EXPECT_EQ(doc.undo.redoActionName(), "Split Clip");
        doc.undo.redo();
        EXPECT_EQ(doc.value, 1);
        EXPECT_FALSE(doc.undo.canRedo());
        EXPECT_EQ(doc.undo.undoActionName(), "Split Clip");
    }
}

TEST(UndoManager, EachGroupIsOneStepEvenInOneTurn)
{
    Counter doc;
    doc.set(1, "A");
    doc.set(2, "B");
    doc.undo.undo();
    EXPECT_EQ(doc.value, 1);
    EXPECT_EQ(doc.undo.undoActionName(), "A");
    EXPECT_EQ(doc.undo.redoActionName(), "B");
    doc.undo.undo();
    EXPECT_EQ(doc.value, 0);
}

TEST(UndoManager, AGroupOfSeveralActionsRunsNewestFirst)
{
    Counter doc;
    doc.undo.beginUndoGrouping();
    doc.set(1, "Step", false);
    doc.set(2, "Step", false);
    doc.undo.endUndoGrouping();
    // Drops the two forward changes so that the log holds just what the undo runs.
    doc.log.clear();
    doc.undo.undo();
    EXPECT_EQ(doc.value, 0);
    EXPECT_EQ(doc.log, (QStringList {"2->1", "1->0"}));
    // The undo registered its inverses in reverse, so running those newest first restores the
    // forward order and ends at 2.
    doc.undo.redo();
    EXPECT_EQ(doc.value, 2);
}

TEST(UndoManager, ANewStepClearsRedoButARedoDoesNot)
{
    Counter doc;
    doc.set(1, "A");
    doc.set(2, "B");
    doc.undo.undo();
    doc.undo.undo();
    // Two undos brought the value to 0; this redo runs A alone, and B must still be waiting.
    doc.undo.redo();
    EXPECT_TRUE(doc.undo.canRedo()) << "redo must keep the rest of the redo history";
    doc.set(5, "C");
    EXPECT_FALSE(doc.undo.canRedo());
    EXPECT_EQ(doc.undo.undoActionName(), "C");
}

TEST(UndoManager, AnUndoThatRegistersNothingLeavesNoRedo)
{
    UndoManager undo;
    undo.beginUndoGrouping();
    // The action runs but registers no inverse, so there is nothing a redo could run.
    undo.registerUndo([] { });
    undo.setActionName("Nothing");
    undo.endUndoGrouping();
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManager, EmptyGroupsAreDropped)
{
    UndoManager undo;
    undo.beginUndoGrouping();
    // A name alone does not make a step; the group holds no action.
    undo.setActionName("Empty");
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.canUndo());
}

TEST(UndoManager, TheLevelLimitDropsTheOldestSteps)
{
    Counter doc;
    // Five steps with a limit of three keep steps 3, 4 and 5. Undoing them all stops at 2, the
    // value before step 3.
    doc.undo.setLevelsOfUndo(3);
    for (int i = 1; i <= 5; ++i)
        doc.set(i, QStringLiteral("Step %1").arg(i));
    int undone = 0;
    while (doc.undo.canUndo()) {
        doc.undo.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(doc.value, 2);
    EXPECT_EQ(doc.undo.redoActionName(), "Step 3");
}

TEST(UndoManager, NoUndoWhileAGroupIsOpenOrAStepRuns)
{
    Counter doc;
    doc.set(1, "A");
    doc.undo.beginUndoGrouping();
    EXPECT_FALSE(doc.undo.canUndo());
    // A is undoable, but the open group makes this call do nothing, so the value stays 1.
    doc.undo.undo();
    EXPECT_EQ(doc.value, 1);
    doc.undo.endUndoGrouping();

    bool nestedRan = false;
    doc.undo.beginUndoGrouping();
    // If the inner undo were let through, it would run A's inverse and set the value to 0, which
    // nestedRan would record.
    doc.undo.registerUndo([&] {
        doc.undo.undo();
        nestedRan = doc.value != 1;
    });
    doc.undo.endUndoGrouping();
    doc.undo.undo();
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(doc.value, 1);
}

TEST(UndoManager, AHistoryKeptAsideComesBackWholeWithinTheLimit)
{
    Counter doc;
    doc.set(1, "A");
    doc.set(2, "B");
    doc.set(3, "C");
    doc.undo.undo();
    // At this point A and B can be undone and C can be redone.
    const UndoManager::History kept = doc.undo.history();
    doc.undo.removeAllActions();
    doc.set(9, "Elsewhere");

    doc.undo.setLevelsOfUndo(1);
    QSignalSpy changed(&doc.undo, &UndoManager::changed);
    doc.undo.restoreHistory(kept);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(doc.undo.undoActionName(), "B");
    EXPECT_EQ(doc.undo.redoActionName(), "C");
    // The history holds steps, not the document, so the value that belongs to it is put back by
    // hand before undoing.
    doc.value = 2;
    doc.undo.undo();
    EXPECT_EQ(doc.value, 1);
    EXPECT_FALSE(doc.undo.canUndo()) << "A was beyond the limit";
}

TEST(UndoManager, ChangedFollowsTheHistory)
{
    Counter doc;
    QSignalSpy changed(&doc.undo, &UndoManager::changed);
    doc.set(1, "A");
    doc.undo.undo();
    doc.undo.redo();
    // An operation may signal more than once, so this is a lower bound; clearing the history is
    // held to exactly one signal.
    EXPECT_GE(changed.count(), 3);
    changed.clear();
    doc.undo.removeAllActions();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(doc.undo.canUndo());
    EXPECT_FALSE(doc.undo.canRedo());
}

} // namespace
