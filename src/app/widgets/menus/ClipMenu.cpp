/*
 * Fills the Clip menu with items that act on the one editor state. Each action calls a command
 * when chosen, and the commands that can be refused pass their result to showRefusal, which needs
 * no window from here. Items whose title, check mark or enabled state varies name the fields they
 * depend on and recompute from them. The closures capture the state by reference, so it must
 * outlive the menu.
 */
#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "media/clips/AddText.h"
#include "media/clips/ClipCommands.h"
#include "media/clips/PlaceholderCommands.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "texts/TextCommands.h"

#include <QAction>
#include <QMenu>

namespace {

// Nudges move by a frame of 30 fps, whatever the media's own rate.
constexpr double frameStep = 1.0 / 30;

void addEditingItems(QMenu &menu, AppState &state)
{
    addItem(menu, QStringLiteral("Split at Playhead"),
            {QKeySequence(Qt::CTRL | Qt::Key_B), QKeySequence(Qt::Key_S)},
            [&state] { showRefusal(state, splitAtPlayhead(state)); });
    addItem(menu, QStringLiteral("Delete"), {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete)},
            [&state] { showRefusal(state, deleteSelection(state)); });
    // Deselecting gives no result to report, so it skips showRefusal.
    addItem(menu, QStringLiteral("Deselect"), {QKeySequence(Qt::Key_X)},
            [&state] { selectionState(state).deselect(); });
    menu.addSeparator();
    addItem(menu, QStringLiteral("Add Text"), {QKeySequence(Qt::CTRL | Qt::Key_T)},
            [&state] { showRefusal(state, addText(state)); });
    addItem(menu, QStringLiteral("Add Placeholder"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
            [&state] { showRefusal(state, addPlaceholder(state)); });
    QAction *detach
        = addItem(menu, QStringLiteral("Detach Audio"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
                  [&state] { showRefusal(state, detachAudio(state)); });
    // Both fields are needed: the selection decides which clip is meant, and an edit to the
    // project can change whether that clip has audio.
    follow(*detach, {&selectionState(state).selection, &documentState(state).project},
           [&state](QAction &item) {
               item.setEnabled(selectionState(state).selectedVideoClip() && selectedClipHasAudio(state));
           });
}

void addNudges(QMenu &menu, AppState &state)
{
    struct Nudge
    {
        const char *title;
        QKeyCombination key;
        double seconds;
    };
    // The sign gives the direction, negative being earlier. A frame is 1/30 of a second, about
    // 0.033, so on 60 fps footage one nudge covers two of its frames.
    const Nudge nudges[] = {
        {"Nudge Left 1 Frame", Qt::ALT | Qt::Key_Left, -frameStep},
        {"Nudge Right 1 Frame", Qt::ALT | Qt::Key_Right, frameStep},
        {"Nudge Left 1 Second", Qt::ALT | Qt::SHIFT | Qt::Key_Left, -1},
        {"Nudge Right 1 Second", Qt::ALT | Qt::SHIFT | Qt::Key_Right, 1},
    };
    for (const Nudge &nudge : nudges) {
        // The seconds are copied into the closure because the table is local and gone by the time
        // the item is chosen.
        addItem(menu, QString::fromUtf8(nudge.title), {QKeySequence(nudge.key)},
                [&state, seconds = nudge.seconds] { showRefusal(state, nudgeSelection(state, seconds)); });
    }
}

void addSoundItems(QMenu &menu, AppState &state)
{
    // Made without a title because the callback below supplies it: one item both starts and stops
    // the recording, and recordingStart tells which comes next.
    QAction *record = addItem(menu, QString(), {QKeySequence(Qt::CTRL | Qt::Key_R)},
                              [&state] { toggleRecording(state); });
    follow(*record, {&recordingState(state).recordingStart}, [&state](QAction &item) {
        item.setText(recordingState(state).recordingStart() ? QStringLiteral("Stop Voiceover")
                                                            : QStringLiteral("Record Voiceover"));
    });
    QAction *subtitles
        = addItem(menu, QStringLiteral("Generate Subtitles…"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)},
                  [&state] { generateSubtitlesPrompt(state); });
    // Available only while no transcription runs and at least one track can be transcribed, so it
    // follows both the running track's id and the project.
    follow(*subtitles, {&subtitleState(state).transcribingTrackID, &documentState(state).project},
           [&state](QAction &item) {
               item.setEnabled(!isTranscribing(state)
                               && !documentState(state).project().transcribableTracks().isEmpty());
           });
}

// The check mark shows the active track's lock; an active track naming no track shows unlocked
// and choosing it changes nothing.
void addLockTrack(QMenu &menu, AppState &state)
{
    // The project is followed as well as the active track, since locking changes the track's data
    // and not which track is active.
    QAction *lock = addToggle(
        menu, QStringLiteral("Lock Track"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)},
        {&selectionState(state).activeTrack, &documentState(state).project},
        [&state] {
            const std::optional<Track> track = selectionState(state).activeTrackValue();
            return track && track->isLocked;
        },
        [&state](bool locked) {
            if (const std::optional<QUuid> track = selectionState(state).activeTrack())
                showRefusal(state, setLocked(state, *track, locked));
        });
    // Enabled by the id alone, without looking the track up, so only the active track field needs
    // following here.
    follow(*lock, {&selectionState(state).activeTrack},
           [&state](QAction &item) { item.setEnabled(selectionState(state).activeTrack().has_value()); });
}

} // namespace

// Items appear in the order they are added, so the order of these calls is the menu's order.
void fillClipMenu(QMenu &menu, AppState &state)
{
    addEditingItems(menu, state);
    addNudges(menu, state);
    menu.addSeparator();
    addSoundItems(menu, state);
    menu.addSeparator();
    addLockTrack(menu, state);
}
