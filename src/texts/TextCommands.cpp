// The one road by which a text's words, centre or look change, and its family of named edits.
// Every change is stored at once as a live edit without a rebuild (the preview draws texts over
// the picture); the call with `editing` false turns the shared snapshot into one undo step.

#include "TextCommands.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "model/overlays/TextLimits.h"

std::optional<Clip> selectedTextClip(const AppState &state)
{
    std::optional<Clip> clip = selectionState(state).selectedClip();
    if (clip && clip->isText())
        return clip;
    return std::nullopt;
}

// Works on a copy of the overlay, so `change` can write freely and nothing reaches the project
// until the checks pass. A missing clip or one without text gives the same empty success as an
// edit that went through, so callers can't tell the two apart from the result. `change` is called
// before the return and not kept, which is why the named edits below may capture their arguments
// by reference.
Result<void> updateText(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                        const std::function<void(TextOverlay &)> &change)
{
    const std::optional<Project::ClipLocation> at = documentState(state).project().locate(clipID);
    if (!at)
        return {};
    const Track &track = documentState(state).project().tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    if (!clip.text)
        return {};
    if (track.isLocked)
        return lockedRefusal(&track);
    TextOverlay overlay = *clip.text;
    change(overlay);
    // Tested on the whole overlay before clamping: one number that is NaN or infinite drops the
    // entire change, including fields that were fine.
    if (!TextLimits::isFinite(overlay))
        return {};
    TextLimits::clamp(overlay);

    Project next = documentState(state).project();
    next.updateClip(clipID, [&overlay](Clip &edited) { edited.text = overlay; });
    documentState(state).liveEdit(next, actionName, false);
    // While `editing` is true the step stays open, so a drag or a run of typing needs a last call
    // with false to reach endLiveEdit().
    if (!editing)
        documentState(state).endLiveEdit(actionName, false);
    return {};
}

Result<void> setTextPosition(AppState &state, const QUuid &clipID, double x, double y)
{
    return updateText(state, clipID, QStringLiteral("Move Text"), false, [x, y](TextOverlay &text) {
        text.x = x;
        text.y = y;
    });
}

Result<void> centerText(AppState &state, const QUuid &clipID)
{
    return updateText(state, clipID, QStringLiteral("Center Text"), false, [](TextOverlay &text) {
        text.x = 0.5;
        text.y = 0.5;
    });
}

Result<void> setTextContent(AppState &state, const QUuid &clipID, const QString &words, bool editing)
{
    return updateText(state, clipID, QStringLiteral("Edit Text"), editing,
                      [&words](TextOverlay &text) { text.text = words; });
}

Result<void> updateTextStyle(AppState &state, const QUuid &clipID, const QString &actionName, bool editing,
                             const std::function<void(CaptionStyle &)> &change)
{
    return updateText(state, clipID, actionName, editing,
                      [&change](TextOverlay &text) { change(text.style); });
}

// `resizing` picks the step's name and nothing else: position and style are both copied in either
// case, so a move also takes whatever style `overlay` carries.
Result<void> setTextOverlay(AppState &state, const QUuid &clipID, const TextOverlay &overlay, bool resizing,
                            bool editing)
{
    const QString name = resizing ? QStringLiteral("Resize Text") : QStringLiteral("Move Text");
    return updateText(state, clipID, name, editing, [&overlay](TextOverlay &text) {
        text.x = overlay.x;
        text.y = overlay.y;
        text.style = overlay.style;
    });
}
