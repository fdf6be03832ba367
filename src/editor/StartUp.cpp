#include "StartUp.h"

#include "Autosave.h"
#include "DocumentState.h"
#include "EditorHooks.h"
#include "EditorServices.h"
#include "RefusalAlert.h"
#include "SessionHistory.h"
#include "StatePointer.h"
#include "platform/Async.h"
#include "platform/RecentDocuments.h"
#include "platform/av/Asset.h"
#include "render/AssetStore.h"
#include "render/LoadedAsset.h"
#include "render/StillRenderer.h"
#include "styles/FontRegistry.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcStartUp, "vistrel.startup", QtWarningMsg)

const QString fillerFailure = QStringLiteral("Could not prepare the black background: ");

// A composition built before the filler existed lacks its background, so a project that already
// holds clips is built again once. The first probe loads FFmpeg, so the movie is made and probed on
// the thread pool, once the first window has shown.
QCoro::Task<> loadFiller(StatePointer self)
{
    const Result<QString> movie = co_await StillRenderer::blackMovie();
    if (!self)
        co_return;
    if (!movie) {
        showRefusal(*self, Error {fillerFailure + movie.error().message});
        co_return;
    }
    const Result<std::shared_ptr<const av::Asset>> opened
        = co_await QtConcurrent::run([path = *movie] { return av::Asset::open(path); });
    if (!self)
        co_return;
    if (!opened) {
        showRefusal(*self, Error {fillerFailure + opened.error().message});
        co_return;
    }
    std::optional<LoadedAsset> filler = LoadedAsset::filler(*opened);
    if (!filler)
        co_return;
    editorServices(*self).assets().setFiller(std::move(*filler));
    const QList<Track> &tracks = documentState(*self).project().tracks;
    if (std::any_of(tracks.begin(), tracks.end(), [](const Track &track) { return !track.clips.isEmpty(); }))
        documentState(*self).rebuild();
}

// Runs `work` once the first window has shown, or now where nothing waits for one.
void afterFirstWindow(std::function<void()> work)
{
    if (const auto &hook = editorHooks().afterFirstWindow)
        hook(std::move(work));
    else
        work();
}

} // namespace

bool launchedUnattended()
{
    for (const char *key : {"VISTREL_AUTOLOAD", "VISTREL_AUTOEXPORT", "XCTestConfigurationFilePath",
                            "XCTestSessionIdentifier"}) {
        if (qEnvironmentVariableIsSet(key))
            return true;
    }
    return false;
}

void finishStartUp(AppState &state)
{
    afterFirstWindow([self = StatePointer(&state)] {
        if (self)
            Async::detach(loadFiller(self));
    });
    // The first window shows none of them; the first text edit should not wait for them.
    afterFirstWindow(&FontRegistry::ensureStyleFonts);
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
    if (const auto &handleLaunchEnvironment = editorHooks().handleLaunchEnvironment)
        handleLaunchEnvironment(state);
    if (!launchedUnattended()) {
        if (const auto &attachWorkspaceAtLaunch = editorHooks().attachWorkspaceAtLaunch)
            attachWorkspaceAtLaunch(state);
        restoreSession(state);
        startAutosave(state);
    }
    // For whoever watches the process start, with QT_LOGGING_RULES="vistrel.startup.info=true":
    // said on the loop's first turn, so the start-up is through and the loop runs.
    QTimer::singleShot(0, &documentState(state), [] { qCInfo(lcStartUp, "Start-up finished"); });
}
