// Export commands: the export sheet for the whole project or one clip, the save panel, and the
// export itself with its progress, completion and first-export hint.

#include "ExportCommands.h"

#include "ExportState.h"
#include "editor/commands/CaptionBarEdits.h"
#include "editor/files/ProjectFiles.h"
#include "editor/files/SaveLocations.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "platform/dialogs/DialogService.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kNothingToExport = QStringLiteral("Nothing to export yet.");

// Only the clip stays; its track plays it as it is, and every other track's solo and mute go, so
// a solo elsewhere cannot silence the clip.
Project soundOfClip(Project project, const QUuid &clipID)
{
    for (Track &track : project.tracks) {
        track.clips.removeIf([&](const Clip &clip) { return clip.id != clipID; });
        track.isSolo = false;
        track.isMuted = false;
        // An emptied track needs only its solo and mute cleared; level and ducking matter just
        // where the clip is still held.
        if (track.clips.isEmpty())
            continue;
        track.volume = 1.0f;
        track.ducks = false;
    }
    return project;
}

void openExportSheet(AppState &state)
{
    // The resolution comes first because the render size below is derived from it. Callers settle
    // exportClip before this, so the sheet opens already knowing whether it is for a clip or the
    // whole project.
    exportState(state).exportResolution.set(preselectedResolution(
        CompositionBuilder::exportRenderSize(documentState(state).project(), assets(state))));
    // Options that are set are what confirmExport acts on. It keeps only the frame rate and the
    // HDR choice from them, and works the size out again from the resolution chosen by then.
    exportState(state).exportOptions.set(CompositionBuilder::Output {
        Resolution::renderSize(exportState(state).exportResolution(), documentState(state).project().aspect),
        30, CompositionBuilder::isHDR(documentState(state).project(), assets(state)), false});
}

void finishedExport(AppState &state, const QString &path, bool whole, double duration)
{
    exportState(state).lastExport.set(QUrl::fromLocalFile(path));
    state.ports().workspace.refresh(state);
    const QString hint = QStringLiteral("exportDone");
    // The location and the refresh above apply to every finished export. The hint is for a whole
    // project in a project folder that has not shown it yet, so a clip's export does not use it
    // up.
    if (!whole || !projectFolder(state) || state.ports().workspace.hintSeen(state, hint))
        return;
    const QFileInfo file(path);
    exportState(state).exportDone.set(
        ExportDone {QUrl::fromLocalFile(path), duration, file.exists() ? file.size() : 0});
    // The workspace keeps the hint in its marker: it is shown once per workspace.
    state.ports().workspace.markSeen(state, hint);
}

QCoro::Task<> runExport(AppState &state, BuiltComposition built, QString path,
                        std::optional<Exporter::Range> range, bool audioOnly,
                        std::function<void(const std::optional<Error> &)> completion)
{
    // The reference does not keep the state alive. The progress callback and the code after the
    // wait both check this pointer before they touch the state.
    StatePointer self(&state);
    const auto progress = [self](double fraction) {
        if (self)
            exportState(*self).exportProgress.set(fraction);
    };
    Result<void> exported
        = co_await exporter(state).exportTo(std::move(built), std::move(path), range, audioOnly, progress);
    // With the state gone the completion is not called either, so a caller must not count on it
    // for cleanup.
    if (!self)
        co_return;
    // Cleared before the completion runs, so whatever that shows finds no export in progress,
    // after a failure as after a success.
    exportState(state).exportProgress.set(std::nullopt);
    if (completion)
        completion(exported ? std::nullopt : std::optional<Error>(exported.error()));
}

} // namespace

ExportResolution preselectedResolution(const QSizeF &exportRenderSize)
{
    // The shorter side decides, so portrait and landscape are treated alike: 1920 by 1080 and 1080
    // by 1920 both give hd. Sizes between two steps go up: a shorter side of 1200 gives qhd, and
    // one of 1441 gives uhd.
    const double shorter = std::min(exportRenderSize.width(), exportRenderSize.height());
    if (shorter <= 1080)
        return ExportResolution::hd;
    if (shorter <= 1440)
        return ExportResolution::qhd;
    return ExportResolution::uhd;
}

Result<void> exportPanel(AppState &state)
{
    if (!preview(state).built())
        return Error {kNothingToExport};
    // A request left from an earlier clip export would make confirmExport export that clip instead
    // of the project.
    exportState(state).exportClip.set(std::nullopt);
    openExportSheet(state);
    return {};
}

Result<BuiltComposition> exportBuild(AppState &state, const Project &project,
                                     const CompositionBuilder::Output &output)
{
    state.ports().media.syncStyles(state);
    std::optional<BuiltComposition> built = CompositionBuilder::build(project, assets(state), output);
    // A project that yields no composition is answered with the same words exportPanel uses, so
    // both ways in read alike.
    if (!built)
        return Error {kNothingToExport};
    return std::move(*built);
}

void exportSelectedClip(AppState &state)
{
    // Without a clip that can be exported the sheet stays closed and no alert is raised.
    const std::optional<ExportClipRequest> request = clipExportRequest(state);
    if (!request)
        return;
    exportState(state).exportClip.set(request);
    openExportSheet(state);
}

std::optional<ExportClipRequest> clipExportRequest(const AppState &state)
{
    const std::optional<Clip> clip = selectionState(state).selectedClip();
    const std::optional<Track> track = selectionState(state).selectedTrack();
    // Placeholders and text clips are turned away here, before their media is looked up.
    if (!clip || !track || clip->placeholderName || clip->isText())
        return std::nullopt;
    // The clip's media may be missing from the project's records; the export then takes a generic
    // name instead of failing.
    const auto asset = documentState(state).project().assets.constFind(clip->assetID);
    const QString name
        = asset != documentState(state).project().assets.cend() ? asset->displayName : QStringLiteral("Clip");
    // The range lies on the timeline, not in the source: a clip starting at 10 that plays source 3
    // to 8 gives 10 to 15. A clip on a track of any kind but video is exported as sound alone.
    return ExportClipRequest {clip->id, name, clip->timelineStart,
                              clip->timelineStart + (clip->sourceEnd - clip->sourceStart),
                              track->kind != TrackKind::video};
}

QString defaultExportName(const AppState &state, const std::optional<ExportClipRequest> &request,
                          bool audioOnly)
{
    // The first name that applies wins: the clip's, the project folder's, the project file's, then
    // this one. Only the file's name loses its last suffix; a folder called "Trip.v2" keeps its
    // whole name.
    QString name = QStringLiteral("Vistrel Export");
    if (request)
        name = request->name;
    else if (const std::optional<QUrl> folder = projectFolder(state))
        name = QFileInfo(folder->toLocalFile()).fileName();
    else if (documentState(state).projectURL())
        name = QFileInfo(documentState(state).projectURL()->toLocalFile()).completeBaseName();
    return name + (audioOnly ? QStringLiteral(".m4a") : QStringLiteral(".mp4"));
}

QCoro::Task<> confirmExport(AppState &state)
{
    const std::optional<CompositionBuilder::Output> options = exportState(state).exportOptions();
    if (!options)
        co_return;
    // Copied before the sheet's values are cleared below, because the name, the range and the
    // duration still need it after the save panel.
    const std::optional<ExportClipRequest> request = exportState(state).exportClip();
    const bool audioOnly = request && request->audioOnly;
    // HDR needs both the choice made in the sheet and a project that is HDR at this moment.
    CompositionBuilder::Output output {
        Resolution::renderSize(exportState(state).exportResolution(), documentState(state).project().aspect),
        options->frameRate,
        options->hdr && CompositionBuilder::isHDR(documentState(state).project(), assets(state)), !audioOnly};
    // Clearing the options closes this round: a second confirm finds none and returns at once.
    exportState(state).exportOptions.set(std::nullopt);
    exportState(state).exportClip.set(std::nullopt);
    // A clip on a video track keeps the whole project and is cut out by its range alone, so
    // overlapping tracks come along. An audio clip is first reduced to its own sound.
    const Project exported = audioOnly ? soundOfClip(documentState(state).project(), request->clipID)
                                       : documentState(state).project();
    // Built before the save panel opens, so a project with nothing to export is refused without
    // asking for a place, and the composition is of the project as it stood when confirmed.
    const Result<BuiltComposition> built = exportBuild(state, exported, output);
    if (!built) {
        showRefusal(state, built.error());
        co_return;
    }
    SavePanelRequest panel;
    panel.title = QStringLiteral("Export");
    panel.fileName = defaultExportName(state, request, audioOnly);
    panel.extensions = {audioOnly ? QStringLiteral("m4a") : QStringLiteral("mp4")};
    if (const std::optional<QUrl> folder = projectFolder(state)) {
        const QString exports = QDir(folder->toLocalFile()).filePath(QStringLiteral("exports"));
        // Made before the panel opens so that it has a folder to start in; one that already exists
        // is left as it is.
        QDir().mkpath(exports);
        panel.directory = exports;
    }
    StatePointer self(&state);
    const std::optional<QString> chosen = co_await editorServices(state).dialogs().chooseSaveLocation(panel);
    // The state is checked first, since it may have gone while the panel was open. A dismissed
    // panel ends the export quietly, with the sheet already closed.
    if (!self || !chosen || chosen->isEmpty())
        co_return;
    // The user can leave the suggested folder, so the place is checked after the choice and before
    // anything is written.
    if (const Result<void> allowed = outsideMediaFolders(state, *chosen); !allowed) {
        showRefusal(state, allowed);
        co_return;
    }
    const bool whole = !request;
    // The longer of picture and sound counts for a whole project: 60 of video under 75 of audio
    // gives 75.
    const double duration = whole ? std::max(documentState(state).project().videoDuration(),
                                             documentState(state).project().audioDuration())
                                  : request->rangeEnd - request->rangeStart;
    // Stays empty for the whole project; only a clip limits what is written.
    std::optional<Exporter::Range> range;
    if (request)
        range = Exporter::Range {request->rangeStart, request->rangeEnd};
    const QString path = *chosen;
    // The callback outlives this coroutine, so it holds its own copies and a state pointer instead
    // of references. A cancelled export raises no alert, since the user asked for it.
    exportComposition(state, *built, path, range, audioOnly,
                      [self, path, whole, duration](const std::optional<Error> &error) {
                          if (!self)
                              return;
                          if (!error)
                              finishedExport(*self, path, whole, duration);
                          else if (!Exporter::isCancelled(*error))
                              showRefusal(*self, *error);
                      });
}

void exportComposition(AppState &state, BuiltComposition built, QString path,
                       std::optional<Exporter::Range> range, bool audioOnly,
                       std::function<void(const std::optional<Error> &)> completion)
{
    // Playback is brought to rest before the export begins, and isPlaying is set to match the
    // paused player.
    preview(state).player.stopFreeRun();
    preview(state).player.pause();
    preview(state).isPlaying.set(false);
    // Zero, unlike an empty value, already means an export is under way, before its first progress
    // report.
    exportState(state).exportProgress.set(0.0);
    // QCoro starts a task at once and lets it run on after its Task object is dropped, so this can
    // return while the export continues; the completion is the only word of its end.
    runExport(state, std::move(built), std::move(path), range, audioOnly, std::move(completion));
}

void cancelExport(AppState &state)
{
    // The progress is not cleared here: runExport does that when exportTo returns, and passes the
    // outcome to the completion.
    exporter(state).cancel();
}
