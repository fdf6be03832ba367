// The open panels of the media import: video and photos, music, and a file for one clip. Each asks
// through the dialog service and hands the chosen files to importFiles() with a target of its own;
// a cancelled panel does nothing.

#include "ImportCommands.h"

#include "Preview.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "model/text/TimeFormat.h"
#include "platform/dialogs/DialogService.h"
#include "platform/process/Async.h"
#include "render/media/ImportError.h"
#include "render/media/MediaImporter.h"
#include "viewer/PlayerController.h"

namespace {

QStringList extensionsOf(std::initializer_list<MediaKind> kinds)
{
    QStringList names;
    for (const MediaKind kind : kinds)
        names += MediaImporter::extensions(kind);
    return names;
}

// The chosen files as URLs. A name typed past the panel's filter that is not media is said, not
// dropped in silence as a drop's strays are: the person asked for that file.
QList<QUrl> chosenFiles(AppState &state, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        if (MediaImporter::kind(url))
            urls.append(url);
        else
            showRefusal(state, ImportError::refusedHeading(url),
                        ImportError {ImportError::Case::unsupported, url}.error());
    }
    return urls;
}

// Asks for files to add to the preferred track of `kind` and imports them at the playhead as read
// once the panel has closed.
QCoro::Task<> addAtPlayhead(AppState &state, TrackKind kind, OpenPanelRequest request, QString newTrackName)
{
    const Track *track
        = documentState(state).project().preferredTrack(kind, selectionState(state).activeTrack());
    const std::optional<QUuid> trackID = track ? std::optional<QUuid>(track->id) : std::nullopt;
    request.message += track ? track->name : newTrackName;
    StatePointer self(&state);
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(request);
    if (!self || chosen.isEmpty())
        co_return;
    importFiles(state, chosenFiles(state, chosen),
                DropTarget {trackID, kind, preview(state).player.currentTime(), std::nullopt, false});
}

QCoro::Task<> replaceWithFile(AppState &state, Track track, Clip clip)
{
    OpenPanelRequest request;
    request.extensions = track.kind == TrackKind::video ? extensionsOf({MediaKind::video, MediaKind::image})
                                                        : extensionsOf({MediaKind::audio});
    request.message = QStringLiteral("Choose a file to replace “") + documentState(state).clipTitle(clip)
        + QStringLiteral("”. It takes this spot and length (")
        + TimeFormat::timecode(clip.sourceEnd - clip.sourceStart, true) + QStringLiteral(").");
    StatePointer self(&state);
    const QStringList chosen = co_await editorServices(state).dialogs().chooseFiles(request);
    if (!self || chosen.isEmpty())
        co_return;
    importFiles(state, chosenFiles(state, chosen.mid(0, 1)),
                DropTarget {track.id, track.kind, clip.timelineStart, clip.id, true});
}

} // namespace

void importMediaPanel(AppState &state)
{
    OpenPanelRequest request;
    request.extensions = extensionsOf({MediaKind::video, MediaKind::image});
    request.allowsMultiple = true;
    request.message = QStringLiteral("Choose video or photos to add to ");
    Async::detach(addAtPlayhead(state, TrackKind::video, request, QStringLiteral("a new video track")));
}

void addMusicPanel(AppState &state)
{
    OpenPanelRequest request;
    request.extensions = extensionsOf({MediaKind::audio});
    request.message = QStringLiteral("Choose an audio file to add to ");
    Async::detach(addAtPlayhead(state, TrackKind::audio, request, QStringLiteral("a new audio track")));
}

Result<void> replaceClipPanel(AppState &state, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = documentState(state).project().locate(clipID);
    if (!at)
        return {};
    const Track track = documentState(state).project().tracks[at->track];
    const Clip clip = track.clips[at->clip];
    if (clip.isText())
        return {};
    if (track.isLocked)
        return lockedRefusal(&track);
    selectionState(state).select(clip.id);
    Async::detach(replaceWithFile(state, track, clip));
    return {};
}
