// The one road by which a text's words, centre or look change, and its family of named edits.
// Every change is stored at once as a live edit without a rebuild (the preview draws texts over
// the picture); the call with `editing` false turns the shared snapshot into one undo step.

#include "editor/AppState.h"

#include "TextLimits.h"

void AppState::updateText(const QUuid &clipID, const QString &actionName, bool editing,
                          const std::function<void(TextOverlay &)> &change)
{
    const std::optional<Project::ClipLocation> at = project().locate(clipID);
    if (!at)
        return;
    const Track &track = project().tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    if (!clip.text)
        return;
    if (track.isLocked) {
        lockedMessage(&track);
        return;
    }
    TextOverlay overlay = *clip.text;
    change(overlay);
    if (!TextLimits::isFinite(overlay))
        return;
    TextLimits::clamp(overlay);

    Project next = project();
    next.updateClip(clipID, [&overlay](Clip &edited) { edited.text = overlay; });
    beginLiveEdit(editing);
    project.set(next);
    if (!editing)
        endLiveEdit(actionName, false);
}

void AppState::setTextPosition(const QUuid &clipID, double x, double y)
{
    updateText(clipID, QStringLiteral("Move Text"), false, [x, y](TextOverlay &text) {
        text.x = x;
        text.y = y;
    });
}

void AppState::centerText(const QUuid &clipID)
{
    updateText(clipID, QStringLiteral("Center Text"), false, [](TextOverlay &text) {
        text.x = 0.5;
        text.y = 0.5;
    });
}

void AppState::setTextContent(const QUuid &clipID, const QString &words, bool editing)
{
    updateText(clipID, QStringLiteral("Edit Text"), editing,
               [&words](TextOverlay &text) { text.text = words; });
}

void AppState::updateTextStyle(const QUuid &clipID, const QString &actionName, bool editing,
                               const std::function<void(CaptionStyle &)> &change)
{
    updateText(clipID, actionName, editing, [&change](TextOverlay &text) { change(text.style); });
}

void AppState::setTextOverlay(const QUuid &clipID, const TextOverlay &overlay, bool resizing, bool editing)
{
    const QString name = resizing ? QStringLiteral("Resize Text") : QStringLiteral("Move Text");
    updateText(clipID, name, editing, [&overlay](TextOverlay &text) {
        text.x = overlay.x;
        text.y = overlay.y;
        text.style = overlay.style;
    });
}
