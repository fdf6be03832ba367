// The track menu over a real editor state: its items, check marks and disabled states for each
// kind and flag, the toggles' effects, moving and adding tracks beside this one, deleting the only
// track, and "Rename…" from a secondary click on the header.

#include "timeline/widgets/TrackMenu.h"
#include "TimelineViewSession.h"
#include "TrackHeaderFixture.h"
#include "editor/commands/TrackCommands.h"
#include "platform/dialogs/DestructiveRole.h"
#include "subtitles/SubtitleState.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace {

using enum TrackKind;

// Each item as "title", with "[x]" or "[ ]" for a toggle and " (off)" when disabled; "-" for a
// separator.
QStringList items(const QMenu &menu)
{
    QStringList titles;
    for (const QAction *action : menu.actions()) {
        // Handled first, so that a separator never gets the marks for a check or a disabled state.
        if (action->isSeparator()) {
            titles << QStringLiteral("-");
            continue;
        }
        QString title = action->text();
        if (action->isCheckable())
            title += action->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        // Added after the check mark, so a toggle that is both would read "Title [x] (off)".
        if (!action->isEnabled())
            title += QStringLiteral(" (off)");
        titles << title;
    }
    return titles;
}

// Finds an item by its bare text, without the marks that `items` adds. Callers trigger the result
// in the same expression, so a missing title is recorded here before null is returned.
QAction *item(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    ADD_FAILURE() << "no item " << title.toStdString();
    return nullptr;
}

// The menu is built from the state and a track alone, so these tests need no header column and no
// window.
struct TrackMenuTest : EditorTestOf<TimelineViewSession>
{
    // The caller owns the menu that `trackMenu` returns, and the unique pointer deletes it. The
    // rename callback does nothing by default, as these tests leave "Rename…" alone.
    std::unique_ptr<QMenu> menuOf(qsizetype index, std::function<void()> rename = [] { })
    {
        return std::unique_ptr<QMenu>(trackMenu(state, trackAt(index), std::move(rename)));
    }
    QStringList names() const
    {
        QStringList found;
        for (const Track &track : state.project().tracks)
            found << track.name;
        return found;
    }
};

// The stretch that each kind's menu shares, between its own items and the delete at the end. The
// lists are compared whole, so the order and both outer separators count.
const QStringList tail {"-", "Move Up", "Move Down", "-", "Add Video Track Above", "Add Audio Track Below",
                        "-"};

TEST_F(TrackMenuTest, EachKindHasItsItemsChecksAndDisabledStates)
{
    // `transcribing` says whether a transcription is under way while the menu is built, and
    // `items` is the whole menu as `items()` writes it.
    struct Case
    {
        const char *name;
        Track track;
        bool transcribing;
        QStringList items;
    };
    Track hiddenVideo = make::track(video, {make::clip(0, 2)});
    hiddenVideo.isHidden = true;
    Track duckingAudio = make::track(audio);
    duckingAudio.ducks = true;
    Track lockedText = make::locked(make::track(text));
    Track lockedSubtitles = make::locked(make::subtitles(QStringLiteral("S"), {}));
    // What turns an item off differs by item. "Generate Subtitles…" needs clips and no
    // transcription under way, but works on a locked track. "Regenerate Subtitles…" is off when
    // locked or while transcribing. "Add Placeholder" and "Add Text" are off just when locked.
    // "Visible" and "Locked" stay usable on a locked track.
    const Case cases[] = {
        {"video with clips", make::track(video, {make::clip(0, 2)}), false,
         QStringList {"Rename…", "Visible [x]", "Add Placeholder", "Generate Subtitles…", "Locked [ ]"} + tail
             + QStringList {"Delete Track"}},
        {"hidden video while transcribing", hiddenVideo, true,
         QStringList {"Rename…", "Visible [ ]", "Add Placeholder", "Generate Subtitles… (off)", "Locked [ ]"}
             + tail + QStringList {"Delete Track"}},
        {"empty ducking audio", duckingAudio, false,
         QStringList {"Rename…", "Duck under other audio [x]", "Add Placeholder", "Generate Subtitles… (off)",
                      "Locked [ ]"}
             + tail + QStringList {"Delete Track"}},
        {"locked audio", make::locked(make::track(audio, {make::clip(0, 2)})), false,
         QStringList {"Rename…", "Duck under other audio [ ]", "Add Placeholder (off)", "Generate Subtitles…",
                      "Locked [x]"}
             + tail + QStringList {"Delete Track"}},
        {"subtitles", make::subtitles(QStringLiteral("S"), {}), false,
         QStringList {"Rename…", "Visible [x]", "Regenerate Subtitles…", "Locked [ ]"} + tail
             + QStringList {"Delete Subtitles"}},
        {"locked subtitles", lockedSubtitles, false,
         QStringList {"Rename…", "Visible [x]", "Regenerate Subtitles… (off)", "Locked [x]"} + tail
             + QStringList {"Delete Subtitles"}},
        {"subtitles while transcribing", make::subtitles(QStringLiteral("S"), {}), true,
         QStringList {"Rename…", "Visible [x]", "Regenerate Subtitles… (off)", "Locked [ ]"} + tail
             + QStringList {"Delete Subtitles"}},
        {"text", make::track(text), false,
         QStringList {"Rename…", "Add Text", "Visible [x]", "Locked [ ]"} + tail
             + QStringList {"Delete Track"}},
        {"locked text", lockedText, false,
         QStringList {"Rename…", "Add Text (off)", "Visible [x]", "Locked [x]"} + tail
             + QStringList {"Delete Track"}},
    };
    for (const Case &row : cases) {
        open(make::project({row.track}));
        // A random id belongs to no track in the project, so the rows with `transcribing` show
        // that a transcription of some other track is enough to turn the subtitle items off.
        subtitleState(state).transcribingTrackID.set(row.transcribing ? std::optional(QUuid::createUuid())
                                                                      : std::nullopt);
        // Built after the project and the transcribing id are set, so that its checks and disabled
        // states come from this row.
        const std::unique_ptr<QMenu> menu = menuOf(0);
        EXPECT_EQ(items(*menu), row.items) << row.name;
        for (const QAction *action : menu->actions()) {
            EXPECT_TRUE(action->shortcut().isEmpty()) << row.name;
            // Compares two truths at once: the last item must be marked destructive, and none of
            // the others may be.
            EXPECT_EQ(DestructiveRole::isMarked(*action), action == menu->actions().last())
                << row.name << " " << action->text().toStdString() << ": only the delete is destructive";
        }
    }
}

TEST_F(TrackMenuTest, TogglesSetTheirFlagAsOneStep)
{
    Track hidden = make::track(video, QStringLiteral("V"));
    hidden.isHidden = true;
    Track ducking = make::track(audio, QStringLiteral("A"));
    ducking.ducks = true;
    open(make::project({hidden, ducking, make::locked(make::track(text, QStringLiteral("T")))}));
    // The temporary menu lives until the end of the statement, so the action is still there when
    // triggered. Each line builds a new menu and so reads the flags as they are by then.
    item(*menuOf(0), QStringLiteral("Visible"))->trigger();
    item(*menuOf(1), QStringLiteral("Duck under other audio"))->trigger();
    item(*menuOf(2), QStringLiteral("Locked"))->trigger();
    item(*menuOf(0), QStringLiteral("Locked"))->trigger();
    // "Visible" is the opposite of `isHidden`, so choosing it on a hidden track clears the flag.
    EXPECT_FALSE(trackAt(0).isHidden);
    EXPECT_FALSE(trackAt(1).ducks);
    EXPECT_FALSE(trackAt(2).isLocked);
    EXPECT_TRUE(trackAt(0).isLocked);
    // Four choices make four steps, newest first, each named for the direction of the change and
    // its track: V was hidden, so its step is "Show V".
    EXPECT_EQ(steps(), (QStringList {"Lock V", "Unlock T", "Stop Ducking A", "Show V"}));
}

TEST_F(TrackMenuTest, MovesReorderAsOneStepAndAMoveOffTheEndMakesNone)
{
    open(make::project({make::track(video, QStringLiteral("A")), make::track(video, QStringLiteral("B")),
                        make::track(audio, QStringLiteral("C"))}));
    item(*menuOf(1), QStringLiteral("Move Up"))->trigger();
    EXPECT_EQ(names(), (QStringList {"B", "A", "C"}));
    EXPECT_EQ(steps(), QStringList {"Reorder Tracks"});
    // B is already on top and C already at the bottom, so both moves leave the order alone. The
    // step count must stay at 1, or undo would seem to do nothing.
    item(*menuOf(0), QStringLiteral("Move Up"))->trigger();
    item(*menuOf(2), QStringLiteral("Move Down"))->trigger();
    EXPECT_EQ(names(), (QStringList {"B", "A", "C"}));
    EXPECT_EQ(steps().size(), 1);
    // Index 0 is B by now, so moving it down restores the first order.
    item(*menuOf(0), QStringLiteral("Move Down"))->trigger();
    EXPECT_EQ(names(), (QStringList {"A", "B", "C"}));
}

TEST_F(TrackMenuTest, AddItemsUseThisTracksIndexAtTheMomentTheyAreChosen)
{
    open(make::project({make::track(video, QStringLiteral("A")), make::track(audio, QStringLiteral("B"))}));
    // Kept open while the project changes under it, to show what the menu remembers of its track.
    const std::unique_ptr<QMenu> menuOfB = menuOf(1);
    item(*menuOf(0), QStringLiteral("Add Audio Track Below"))->trigger();
    // B is the first audio track even though its name has no number, so the new one is "Audio 2".
    // It takes index 1 and pushes B to 2.
    EXPECT_EQ(names(), (QStringList {"A", "Audio 2", "B"}));
    EXPECT_EQ(state.activeTrack(), trackAt(1).id);
    // B was at index 1 when this menu was built. An index kept from then would put the new track
    // between A and "Audio 2"; looked up now it is 2, and the track lands right above B.
    item(*menuOfB, QStringLiteral("Add Video Track Above"))->trigger();
    EXPECT_EQ(names(), (QStringList {"A", "Audio 2", "Video 2", "B"})) << "B's index when chosen";
    EXPECT_EQ(state.activeTrack(), trackAt(2).id);
    EXPECT_EQ(steps(), (QStringList {"Add Video Track", "Add Audio Track"}));
    // Two tracks have come in above B, so it is now at index 3. The menu still refers to it after
    // it is gone.
    EXPECT_TRUE(removeTrack(state, trackAt(3).id, LockedRemoval::allowed));
    // Empties the history, so any step found below could come only from the item of the removed
    // track.
    undo().removeAllActions();
    item(*menuOfB, QStringLiteral("Add Video Track Above"))->trigger();
    EXPECT_TRUE(steps().isEmpty()) << "a track that went adds nothing";
}

TEST_F(TrackMenuTest, PlaceholdersTextsAndDeletingGoThroughTheState)
{
    open(make::project({make::track(video, QStringLiteral("V")), make::track(text, QStringLiteral("T"))}));
    item(*menuOf(0), QStringLiteral("Add Placeholder"))->trigger();
    item(*menuOf(1), QStringLiteral("Add Text"))->trigger();
    EXPECT_EQ(trackAt(0).clips.size(), 1);
    EXPECT_TRUE(trackAt(0).clips[0].isPlaceholder());
    EXPECT_EQ(trackAt(1).clips.size(), 1);
    EXPECT_EQ(steps(), (QStringList {"Add Text", "Add Placeholder"}));
    // The text track goes with the clip just added to it, since holding clips does not stop a
    // delete.
    item(*menuOf(1), QStringLiteral("Delete Track"))->trigger();
    EXPECT_EQ(names(), QStringList {"V"});
    // V is now the only track, so the same item must leave the project as it is and put the reason
    // in the state's error message.
    item(*menuOf(0), QStringLiteral("Delete Track"))->trigger();
    EXPECT_EQ(names(), QStringList {"V"});
    EXPECT_EQ(state.errorMessage(), QStringLiteral("A project needs at least one track."));
}

// Adds nothing to the header fixture; the name of its own makes this a separate suite from the
// other header tests.
struct TrackHeaderMenuTest : TrackHeaderTest
{
};

TEST_F(TrackHeaderMenuTest, RenameFromTheSecondaryClickMenuOpensAFocusedFieldWithTheName)
{
    open(make::project({make::track(audio, QStringLiteral("Voice"))}));
    // The last check asks for keyboard focus, which the field can have only in an active window.
    makeColumn(true);
    TrackHeaderRow *header = headerAt(0);
    // The context menu event is sent straight to the header, with the same point in its own and in
    // global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 10), header->mapToGlobal(QPoint(40, 10)));
    QApplication::sendEvent(header, &event);
    // The event has returned by now, so the menu must open without blocking. It is a child of the
    // header, which is how it is found.
    QMenu *menu = header->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    // The second item belongs to audio tracks, which shows that the menu was made for this
    // header's track.
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Duck under other audio"));
    menu->actions().first()->trigger();
    // Triggering an action in code does not close the popup as a click would, so it is closed by
    // hand before the focus is checked.
    menu->close();
    EXPECT_TRUE(header->isEditingName());
    EXPECT_EQ(header->nameField()->text(), QStringLiteral("Voice"));
    EXPECT_TRUE(header->nameField()->hasFocus());
}

} // namespace
