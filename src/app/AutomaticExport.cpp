// The unattended export: waits for the launch's imports, applies the "Auto edit", optionally adds
// mock subtitles and prints the timeline, then exports and ends the process with its status.
// The export's completion arrives on the main thread and ends the process there; the editor keeps
// running meanwhile. An unattended run has no window to show a reason in: what the window's alert
// would say (a file the import refused, the export's failure) goes to standard error.
#include "AutomaticExport.h"

#include "editor/state/AlertState.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "export/ExportCommands.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "platform/process/ProcessExit.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"
#include "subtitles/SubtitleCommands.h"

#include <QDir>

#include <cstdio>

namespace Launch {

namespace {

constexpr int exportedStatus = 0;
constexpr int failedStatus = 1;
constexpr int nothingToExportStatus = 2;

bool present(const LaunchEnvironment &environment, const char *key)
{
    return environment.contains(QString::fromLatin1(key));
}

void printError(const QString &sentence)
{
    std::fprintf(stderr, "%s\n", sentence.toUtf8().constData());
}

// Every alert raised from here on, as the window would have shown it.
void echoAlerts(AppState &state)
{
    const AlertState &alert = alertState(state);
    QObject::connect(&alert.errorMessage, &ObservedSignals::assigned, [&alert] {
        if (alert.errorMessage())
            printError(Error {*alert.errorMessage(), alert.errorDetail()}.line());
    });
}

// The import drops a file that is not media by its name before loading it, without an alert.
void reportFilesOfNoKind(const LaunchEnvironment &environment)
{
    for (const char *key : {"VISTREL_AUTOLOAD", "VISTREL_AUTOLOAD_BROLL"}) {
        for (const QUrl &file : fileURLs(environment.value(QLatin1String(key)))) {
            if (!MediaImporter::kind(file))
                printError(ImportError {ImportError::Case::unsupported, file}.errorDescription());
        }
    }
}

void printLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
    }
}

// The first video or audio track holding clips gets subtitles from the mock transcript; a failure
// is raised as the alert and the export goes on.
QCoro::Task<> mockSubtitles(StatePointer state)
{
    const QList<Track> sources = documentState(*state).project().transcribableTracks();
    if (sources.isEmpty())
        co_return;
    const Result<void> generated = co_await generateSubtitles(*state, sources.first().id, std::nullopt);
    if (state)
        showRefusal(*state, generated);
}

CompositionBuilder::Output exportOutput(const AppState &state, const LaunchEnvironment &environment)
{
    const Project &project = documentState(state).project();
    const bool hdr = !present(environment, "VISTREL_AUTOEXPORT_SDR")
        && CompositionBuilder::isHDR(project, assets(state));
    return CompositionBuilder::Output {CompositionBuilder::exportRenderSize(project, assets(state)),
                                       exportFrameRate(environment), hdr, true};
}

} // namespace

QCoro::Task<> automaticExport(StatePointer state, LaunchEnvironment environment, QString output)
{
    echoAlerts(*state);
    reportFilesOfNoKind(environment);
    co_await waitForImports(state);
    if (!state)
        co_return;
    documentState(*state).commitEdit(autoEdited(documentState(*state).project()), QStringLiteral("Auto edit"),
                                     std::nullopt, true);
    if (present(environment, "VISTREL_MOCK_TRANSCRIPT")) {
        co_await mockSubtitles(state);
        if (!state)
            co_return;
    }
    if (present(environment, "VISTREL_DEBUG"))
        printLines(timelineDebugLines(documentState(*state).project(), preview(*state).built()));

    std::optional<BuiltComposition> built = CompositionBuilder::build(
        documentState(*state).project(), assets(*state), exportOutput(*state, environment));
    if (!built) {
        endProcess(nothingToExportStatus);
        co_return;
    }
    const QString path = QDir::current().absoluteFilePath(output);
    // The export replaces whatever is at the path; when that is one of the clips' own files, the
    // user's only copy would go.
    if (documentState(*state).project().readsFile(QUrl::fromLocalFile(path))) {
        endProcess(failedStatus);
        co_return;
    }
    exportComposition(
        *state, std::move(*built), path, std::nullopt, false, [](const std::optional<Error> &error) {
            if (error)
                std::fprintf(stderr, "Export failed: %s\n", error->message.toUtf8().constData());
            endProcess(error ? failedStatus : exportedStatus);
        });
}

} // namespace Launch
