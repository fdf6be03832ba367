// The launch scenarios. They wait only through importsInFlight, never for each other, and check
// results only where a later step needs them: a refused edit reports itself as usual and the
// scenario goes on.

#include "LaunchScenarios.h"

#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/ImportState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/StatePointer.h"
#include "media/ImportCommands.h"
#include "media/Preview.h"
#include "media/clips/AddText.h"
#include "media/clips/PlaceholderCommands.h"
#include "model/text/DecimalText.h"
#include "platform/dialogs/AutoAnswerDialogService.h"
#include "platform/files/AtomicFile.h"
#include "platform/process/Async.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleCommands.h"
#include "texts/TextCommands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStringList>

#include <algorithm>

namespace Launch {

namespace {

constexpr std::chrono::milliseconds bRollPollInterval {50};
constexpr double bRollStart = 1.0;
constexpr double slotLength = 10.0;
// The replacement question may be answered in the user's place only this long after the slot
// appeared, so that a person watching sees the slot before it fills.
constexpr int replaceAnswerDelayMs = 2000;
const QString fillTheRest = QStringLiteral("Fill the Rest");

std::optional<QUuid> firstVideoTrack(const Project &project)
{
    const QList<Track> tracks = project.videoTracks();
    return tracks.isEmpty() ? std::nullopt : std::optional<QUuid>(tracks.first().id);
}

double contentDuration(const Project &project)
{
    return std::max(project.videoDuration(), project.audioDuration());
}

// The only replacement question a slot can raise is the length question, and it alone offers
// "Fill the Rest"; every other question still reaches the user's service.
void armFillTheRest(AppState &state, QDeadlineTimer notBefore)
{
    editorServices(state).wrapDialogService(
        [notBefore](std::unique_ptr<DialogService> current) -> std::unique_ptr<DialogService> {
            return std::make_unique<AutoAnswerDialogService>(std::move(current), fillTheRest, notBefore);
        });
}

void disarmFillTheRest(AppState &state)
{
    editorServices(state).wrapDialogService(
        [](std::unique_ptr<DialogService> current) -> std::unique_ptr<DialogService> {
            if (auto *armed = dynamic_cast<AutoAnswerDialogService *>(current.get()))
                return armed->release();
            return current;
        });
}

QString reportName(const Project &project, const Clip &clip)
{
    if (clip.placeholderName)
        return *clip.placeholderName;
    const auto asset = project.assets.constFind(clip.assetID);
    return asset != project.assets.constEnd() ? asset->displayName : QStringLiteral("?");
}

// One "name start-end" line per clip of the first video track, then the duration; none without a
// video track, since the report is about that track.
std::optional<QString> replaceReport(const Project &project)
{
    const QList<Track> video = project.videoTracks();
    if (video.isEmpty())
        return std::nullopt;
    QStringList lines;
    for (const Clip &clip : video.first().clips) {
        const double end = clip.timelineStart + (clip.sourceEnd - clip.sourceStart);
        lines << reportName(project, clip) + QLatin1Char(' ') + DecimalText::shortest(clip.timelineStart)
                + QLatin1Char('-') + DecimalText::shortest(end);
    }
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\nduration ")
        + DecimalText::shortest(contentDuration(project)) + QLatin1Char('\n');
}

} // namespace

QCoro::Task<> bRollScenario(StatePointer state, QList<QUrl> files, LaunchEnvironment environment)
{
    // Begins on the loop's next turn, once the editor state's initializer has returned.
    co_await Async::delay(std::chrono::milliseconds(0));
    while (state && importState(*state).importsInFlight() > 1)
        co_await Async::delay(bRollPollInterval);
    if (!state)
        co_return;

    const QUuid overlay = addTrack(*state, NewTrack {TrackKind::video, 0});
    // The track was made a line above: neither edit can be refused.
    showRefusal(*state, renameTrack(*state, overlay, QStringLiteral("Overlay")));
    showRefusal(*state, setMagnetic(*state, overlay, false));
    DropTarget target;
    target.trackID = overlay;
    target.kind = TrackKind::video;
    target.time = bRollStart;
    importFiles(*state, files, target);
    if (environment.contains(QStringLiteral("VISTREL_DEBUG")))
        selectionState(*state).showTrackPanel.set(true);
    // The import has counted its files already, so the counter never passes through 0 here.
    importState(*state).importsInFlight.set(importState(*state).importsInFlight() - 1);
}

QCoro::Task<> placeholderScenario(StatePointer state)
{
    co_await waitForImports(state);
    if (!state)
        co_return;
    const Project &project = documentState(*state).project();
    showRefusal(*state, addPlaceholder(*state, firstVideoTrack(project), project.videoDuration() + 1.0));
    if (const std::optional<Clip> added = selectionState(*state).selectedClip())
        preview(*state).seek(added->timelineStart + 0.5);
}

QCoro::Task<> textScenario(StatePointer state)
{
    co_await waitForImports(state);
    if (!state)
        co_return;
    showRefusal(*state, addText(*state, std::nullopt, 0.5));
    const std::optional<QUuid> text = selectionState(*state).selection();
    if (!text)
        co_return;
    showRefusal(*state, setTextContent(*state, *text, QStringLiteral("Big idea,\nsmall budget"), false));
    showRefusal(*state, setTextPosition(*state, *text, 0.5, 0.32));
    showRefusal(*state,
                updateTextStyle(*state, *text, QStringLiteral("Text Style"), false,
                                [](CaptionStyle &style) { style = style.scaled(1.2); }));
    preview(*state).seek(1.0);
}

QCoro::Task<> subtitlesScenario(StatePointer state)
{
    co_await waitForImports(state);
    if (!state)
        co_return;
    const QList<Track> sources = documentState(*state).project().transcribableTracks();
    if (sources.isEmpty())
        co_return;
    const Result<void> generated = co_await generateSubtitles(*state, sources.first().id, std::nullopt);
    if (!state)
        co_return;
    showRefusal(*state, generated);
    const QList<Track> subtitles = documentState(*state).project().subtitleTracks();
    if (subtitles.isEmpty() || !subtitles.first().subtitles)
        co_return;
    const QList<CaptionBar> bars = subtitles.first().subtitles->bars;
    if (bars.size() > 2)
        selectCaption(*state, bars.at(2).id, subtitles.first().id);
}

QCoro::Task<> replaceScenario(StatePointer state, QString file, QString reportPath)
{
    co_await waitForImports(state);
    if (!state)
        co_return;
    // Without a video track the slot has no place and the report no track to describe: the
    // scenario ends here, placing nothing and writing no report.
    const std::optional<QUuid> trackID = firstVideoTrack(documentState(*state).project());
    if (!trackID)
        co_return;
    const Result<Placement> slot
        = addPlaceholder(*state,
                         NewPlaceholder {trackID, contentDuration(documentState(*state).project()),
                                         QStringLiteral("Hook"), slotLength});
    if (!slot) {
        showRefusal(*state, slot);
        co_return;
    }

    armFillTheRest(*state, QDeadlineTimer(replaceAnswerDelayMs, Qt::PreciseTimer));
    DropTarget target;
    target.trackID = *trackID;
    target.kind = TrackKind::video;
    target.time = 0.0;
    target.replacing = slot->clipID;
    importFiles(*state, {QUrl::fromLocalFile(QDir::current().absoluteFilePath(file))}, target);
    co_await waitForImports(state);
    if (!state)
        co_return;
    disarmFillTheRest(*state);

    // A report that cannot be written is lost; nothing depends on it.
    if (const std::optional<QString> report = replaceReport(documentState(*state).project()))
        static_cast<void>(AtomicFile::write(reportPath, report->toUtf8()));
}

} // namespace Launch
