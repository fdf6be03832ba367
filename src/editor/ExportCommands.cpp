/*
 * Takes an export from the sheet to the written file. Opening the sheet stores a suggested
 * resolution and the options, plus a clip request when only a clip is meant. confirmExport() takes
 * those values, clears the options and the request, builds the composition, asks where to save and
 * hands over to exportComposition(), which stops playback and starts runExport(). Progress is
 * published in exportProgress while the exporter works, and the completion goes on to
 * finishedExport() only without an error.
 */
#include "AppState.h"

#include "render/AssetStore.h"
#include "render/Exporter.h"
#include "viewer/PlayerController.h"
#include "platform/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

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
        // A track emptied by the filter keeps its volume and ducking, as it has nothing left to
        // sound; the clip's own track goes to volume 1 without ducking.
        if (track.clips.isEmpty())
            continue;
        track.volume = 1.0f;
        track.ducks = false;
    }
    return project;
}

} // namespace

ExportResolution AppState::preselectedResolution(const QSizeF &exportRenderSize)
{
    // The shorter side decides, so portrait and landscape frames of one size get the same answer:
    // 1920 by 1080 and 1080 by 1920 both give hd, 2560 by 1440 gives qhd.
    const double shorter = std::min(exportRenderSize.width(), exportRenderSize.height());
    if (shorter <= 1080)
        return ExportResolution::hd;
    if (shorter <= 1440)
        return ExportResolution::qhd;
    return ExportResolution::uhd;
}

void AppState::openExportSheet()
{
    // Set before the options, whose render size is worked out from the resolution just stored.
    exportResolution.set(preselectedResolution(CompositionBuilder::exportRenderSize(project(), assets())));
    exportOptions.set(CompositionBuilder::Output {Resolution::renderSize(exportResolution(), project().aspect), 30,
                                                  CompositionBuilder::isHDR(project(), assets()), false});
}

void AppState::exportPanel()
{
    if (!m_built) {
        errorMessage.set(kNothingToExport);
        return;
    }
    // A request left from an earlier clip export would narrow this one, so it goes before the
    // sheet opens.
    exportClip.set(std::nullopt);
    openExportSheet();
}

void AppState::exportSelectedClip()
{
    const std::optional<ExportClipRequest> request = clipExportRequest();
    if (!request)
        return;
    exportClip.set(request);
    openExportSheet();
}

std::optional<ExportClipRequest> AppState::clipExportRequest() const
{
    const std::optional<Clip> clip = selectedClip();
    const std::optional<Track> track = selectedTrack();
    // Without a selected clip and track, or with a placeholder or text clip, there is no request,
    // and exportSelectedClip() does nothing.
    if (!clip || !track || clip->placeholderName || clip->isText())
        return std::nullopt;
    const auto asset = project().assets.constFind(clip->assetID);
    const QString name = asset != project().assets.cend() ? asset->displayName : QStringLiteral("Clip");
    // The range is in timeline seconds, its length taken from the source: a clip at 10 that uses
    // source 2 to 5 covers 10 to 13. A track that is not video exports as sound only.
    return ExportClipRequest {clip->id, name, clip->timelineStart,
                              clip->timelineStart + (clip->sourceEnd - clip->sourceStart),
                              track->kind != TrackKind::video};
}

QString AppState::defaultExportName(const std::optional<ExportClipRequest> &request, bool audioOnly) const
{
    QString name = QStringLiteral("Vistrel Export");
    if (request)
        name = request->name;
    else if (const std::optional<QUrl> folder = projectFolder())
        name = QFileInfo(folder->toLocalFile()).fileName();
    else if (projectURL())
        name = QFileInfo(projectURL()->toLocalFile()).completeBaseName();
    return name + (audioOnly ? QStringLiteral(".m4a") : QStringLiteral(".mp4"));
}

QCoro::Task<> AppState::confirmExport()
{
    const std::optional<CompositionBuilder::Output> options = exportOptions();
    if (!options)
        co_return;
    // Copied here because exportClip is cleared below, while the request is still needed after the
    // save panel.
    const std::optional<ExportClipRequest> request = exportClip();
    const bool audioOnly = request && request->audioOnly;
    CompositionBuilder::Output output {Resolution::renderSize(exportResolution(), project().aspect),
                                       options->frameRate,
                                       options->hdr && CompositionBuilder::isHDR(project(), assets()), !audioOnly};
    exportOptions.set(std::nullopt);
    syncStyles();
    exportClip.set(std::nullopt);
    // audioOnly is true only with a request, so the request can be read here without another
    // check.
    const Project exported = audioOnly ? soundOfClip(project(), request->clipID) : project();
    const std::optional<BuiltComposition> built = CompositionBuilder::build(exported, assets(), output);
    if (!built) {
        errorMessage.set(kNothingToExport);
        co_return;
    }
    SavePanelRequest panel;
    panel.title = QStringLiteral("Export");
    panel.fileName = defaultExportName(request, audioOnly);
    panel.extensions = {audioOnly ? QStringLiteral("m4a") : QStringLiteral("mp4")};
    if (const std::optional<QUrl> folder = projectFolder()) {
        const QString exports = QDir(folder->toLocalFile()).filePath(QStringLiteral("exports"));
        QDir().mkpath(exports);
        panel.directory = exports;
    }
    // The state may be destroyed while the panel is open, so its survival is checked before any
    // member is used again.
    QPointer<AppState> self(this);
    const std::optional<QString> chosen = co_await dialogs().chooseSaveLocation(panel);
    if (!self || !chosen || chosen->isEmpty())
        co_return;
    const bool whole = !request;
    const double duration = whole ? std::max(project().videoDuration(), project().audioDuration())
                                  : request->rangeEnd - request->rangeStart;
    std::optional<Exporter::Range> range;
    if (request)
        range = Exporter::Range {request->rangeStart, request->rangeEnd};
    const QString path = *chosen;
    exportComposition(*built, path, range, audioOnly, [self, path, whole, duration](const std::optional<Error> &error) {
        if (!self || error)
            return;
        self->finishedExport(path, whole, duration);
    });
}

void AppState::finishedExport(const QString &path, bool whole, double duration)
{
    lastExport.set(QUrl::fromLocalFile(path));
    const QString hint = QStringLiteral("exportDone");
    // Clip exports, projects without a folder and a hint already seen stop here, with lastExport
    // already updated.
    if (!whole || !projectFolder() || seenHints().contains(hint))
        return;
    const QFileInfo file(path);
    exportDone.set(ExportDone {QUrl::fromLocalFile(path), duration, file.exists() ? file.size() : 0});
    QSet<QString> seen = seenHints();
    seen.insert(hint);
    seenHints.set(seen);
}

void AppState::exportComposition(BuiltComposition built, QString path, std::optional<Exporter::Range> range,
                                 bool audioOnly, std::function<void(const std::optional<Error> &)> completion)
{
    m_player->stopFreeRun();
    isPlaying.set(false);
    exportProgress.set(0.0);
    runExport(std::move(built), std::move(path), range, audioOnly, std::move(completion));
}

QCoro::Task<> AppState::runExport(BuiltComposition built, QString path, std::optional<Exporter::Range> range,
                                  bool audioOnly, std::function<void(const std::optional<Error> &)> completion)
{
    // Guards both the progress callback and the code after the wait, as the state can go while the
    // export runs.
    QPointer<AppState> self(this);
    Result<void> exported = co_await m_exporter->exportTo(std::move(built), std::move(path), range, audioOnly,
                                                          [self](double fraction) {
                                                              if (self)
                                                                  self->exportProgress.set(fraction);
                                                          });
    if (!self)
        co_return;
    // An empty value, unlike 0.0, means that no export is running.
    exportProgress.set(std::nullopt);
    // Cancelling shows no message, yet the completion still receives it as an error, so
    // finishedExport() is not reached.
    if (!exported && !Exporter::isCancelled(exported.error()))
        errorMessage.set(exported.error().message);
    if (completion)
        completion(exported ? std::nullopt : std::optional<Error>(exported.error()));
}

void AppState::cancelExport()
{
    m_exporter->cancel();
}
