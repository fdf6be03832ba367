/*
 * Builds the menu of one track from small closures, each holding the editor state and the track's
 * id. trackMenu() sets the order: rename, the items for the track's kind, the lock, then the tail
 * shared by all kinds. Check marks and enabled states are fixed when the menu is built, whereas
 * the commands run against the state at the moment an item is chosen. The connections use the menu
 * as their context, so they end with it.
 */
#include "TrackMenu.h"

#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "media/clips/AddText.h"
#include "media/clips/PlaceholderCommands.h"
#include "platform/dialogs/DestructiveRole.h"
#include "subtitles/SubtitleCommands.h"
#include "texts/TextCommands.h"
#include "timeline/scene/TrackHeaderContent.h"

#include <QMenu>
#include <QPixmap>

namespace {

QAction *toggle(QMenu *menu, const QString &title, bool value, std::function<void(bool)> set)
{
    QAction *action = menu->addAction(title);
    action->setCheckable(true);
    // Set before the connection: setChecked(true) emits toggled(), which would otherwise send a
    // command while the menu is being built.
    action->setChecked(value);
    QObject::connect(action, &QAction::toggled, menu, std::move(set));
    return action;
}

QAction *button(QMenu *menu, const QString &title, bool enabled, std::function<void()> run)
{
    QAction *action = menu->addAction(title);
    action->setEnabled(enabled);
    // triggered() carries a checked flag, which Qt drops because `run` takes no argument.
    QObject::connect(action, &QAction::triggered, menu, std::move(run));
    return action;
}

void addVisible(QMenu *menu, AppState &state, const Track &track)
{
    // The item speaks of visible and the track of hidden, so the value is inverted both ways:
    // ticking the item passes true and sends setHidden() false.
    toggle(menu, QStringLiteral("Visible"), !track.isHidden,
           [&state, id = track.id](bool visible) { showRefusal(state, setHidden(state, id, !visible)); });
}

void addKindItems(QMenu *menu, AppState &state, const Track &track)
{
    // The closures copy the id, since the track reference need not last until an item is chosen.
    const QUuid id = track.id;
    // A case that breaks goes on to the placeholder and subtitle items below the switch, one that
    // returns skips them. Audio and video tracks therefore get both items, subtitle and text
    // tracks neither.
    switch (track.kind) {
    case TrackKind::audio:
        toggle(menu, QStringLiteral("Duck under other audio"), track.ducks,
               [&state, id](bool ducks) { showRefusal(state, setDucks(state, id, ducks)); });
        break;
    case TrackKind::subtitles:
        addVisible(menu, state, track);
        button(menu, QStringLiteral("Regenerate Subtitles…"), !isTranscribing(state) && !track.isLocked,
               [&state, id] { regenerateSubtitles(state, id); });
        return;
    case TrackKind::text:
        button(menu, QStringLiteral("Add Text"), !track.isLocked,
               [&state, id] { showRefusal(state, addText(state, id)); });
        addVisible(menu, state, track);
        return;
    case TrackKind::video:
        addVisible(menu, state, track);
        break;
    }
    button(menu, QStringLiteral("Add Placeholder"), !track.isLocked,
           [&state, id] { showRefusal(state, addPlaceholder(state, id)); });
    // Needs a clip on the track and no transcription under way; unlike the items that add to the
    // track, it stays enabled when the track is locked.
    button(menu, QStringLiteral("Generate Subtitles…"), !track.clips.isEmpty() && !isTranscribing(state),
           [&state, id] { startSubtitles(state, id, std::nullopt); });
}

// The index is looked up when the item is chosen, as the track may have moved since the menu
// opened; if it is gone, nothing is added. For a track at index 2, `after` 0 asks for index 2 and
// `after` 1 for index 3.
void addBeside(AppState &state, const QUuid &id, TrackKind kind, qsizetype after)
{
    if (const std::optional<qsizetype> index = documentState(state).project().trackIndex(id))
        addTrack(state, NewTrack {kind, *index + after});
}

void addCommonTail(QMenu *menu, AppState &state, const Track &track)
{
    const QUuid id = track.id;
    menu->addSeparator();
    // A move past either end of the list does nothing, without a word.
    button(menu, QStringLiteral("Move Up"), true,
           [&state, id] { showRefusal(state, moveTrack(state, id, -1)); });
    button(menu, QStringLiteral("Move Down"), true,
           [&state, id] { showRefusal(state, moveTrack(state, id, 1)); });
    menu->addSeparator();
    button(menu, QStringLiteral("Add Video Track Above"), true,
           [&state, id] { addBeside(state, id, TrackKind::video, 0); });
    button(menu, QStringLiteral("Add Audio Track Below"), true,
           [&state, id] { addBeside(state, id, TrackKind::audio, 1); });
    menu->addSeparator();
    // Only the wording depends on the kind; the command is the same.
    const QString remove = track.kind == TrackKind::subtitles ? QStringLiteral("Delete Subtitles")
                                                              : QStringLiteral("Delete Track");
    DestructiveRole::mark(*button(menu, remove, true, [&state, id] {
        // A locked track can be deleted from here, so the item is enabled whatever the lock.
        showRefusal(state, removeTrack(state, id, LockedRemoval::allowed));
    }));
}

} // namespace

QMenu *trackMenu(AppState &state, const Track &track, std::function<void()> rename, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // The menu goes when it closes, or earlier with its parent. The caller has to open it, as this
    // function only builds it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    button(menu, QStringLiteral("Rename…"), true, std::move(rename));
    addKindItems(menu, state, track);
    // Works both ways, unlike the header's lock toggle, which only unlocks.
    QAction *locked
        = toggle(menu, QStringLiteral("Locked"), track.isLocked,
                 [&state, id = track.id](bool locked) { showRefusal(state, setLocked(state, id, locked)); });
    const QImage lock = kit::Icons::image(u"lock", QSizeF(14, 14), kit::colour(kit::Colour::textSecondary),
                                          menu->devicePixelRatioF());
    if (!lock.isNull())
        locked->setIcon(QIcon(QPixmap::fromImage(lock)));
    addCommonTail(menu, state, track);
    return menu;
}
