// Exports of a workspace project: the save panel opens in the project's exports folder, the project
// list learns of the export, and the export-done hint appears after the first whole-video export
// of the workspace only, also across a restart of the editor.
#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/EditorMedia.h"
#include "editor/state/AppState.h"
#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QTest>

#include <memory>

namespace {

using fixtures::TemporaryWorkspace;

// An editor state of the program with the workspace attached and a half-second clip open as the
// workspace's project "Trip": each export is of a few frames.
struct ExportingEditor
{
    Session session;
    AppState &state = session.state();
    ScriptedDialogService *dialogs = nullptr;

    explicit ExportingEditor(const TemporaryWorkspace &workspace)
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
        EXPECT_TRUE(useWorkspace(state, workspace.url, true));
        const MediaAsset movie = importFixture(state, QStringLiteral("portrait.mp4"));
        Clip clip;
        clip.id = QUuid::createUuid();
        clip.assetID = movie.id;
        clip.sourceEnd = 0.5;
        Project project = state.project();
        project.assets.insert(movie.id, movie);
        project.tracks.first().clips = {clip};
        state.commitEdit(project, QStringLiteral("Add Clip"));
        const QString document = workspace.file(QStringLiteral("projects/Trip/project.json"));
        fixtures::writeAll(document, "{}");
        state.projectURL.set(QUrl::fromLocalFile(document));
    }
    ~ExportingEditor() { detachSettings(state); }

    // Exports the whole video to `path` through the sheet and the save panel, and waits for the end.
    void exportWholeVideo(const QString &path)
    {
        EXPECT_TRUE(exportPanel(state));
        ASSERT_TRUE(exportState(state).exportOptions());
        dialogs->answerSave(path);
        QCoro::waitFor(confirmExport(state));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !exportState(state).exportProgress(); }, 120000));
        ASSERT_FALSE(state.errorMessage()) << state.errorMessage()->toStdString();
    }

    const SavePanelRequest &lastPanel() const { return std::get<SavePanelRequest>(dialogs->asked().last()); }
};

TEST(WorkspaceExport, theFirstWholeVideoOfAWorkspaceGetsTheHintOnceAcrossRestarts)
{
    TemporaryWorkspace workspace;
    const QString exports = workspace.file(QStringLiteral("projects/Trip/exports"));
    const QString first = exports + QStringLiteral("/Trip.mp4");
    {
        ExportingEditor editor(workspace);
        editor.exportWholeVideo(first);
        EXPECT_EQ(editor.lastPanel().directory, exports);
        EXPECT_EQ(editor.lastPanel().fileName, QStringLiteral("Trip.mp4"));
        ASSERT_TRUE(exportState(editor.state).exportDone());
        EXPECT_EQ(*exportState(editor.state).exportDone(),
                  (ExportDone {QUrl::fromLocalFile(first), 0.5, QFileInfo(first).size()}));
        EXPECT_GT(exportState(editor.state).exportDone()->size, 0);
        EXPECT_EQ(workspace.markerValue()[QStringLiteral("seen")], JSONValue::array({"exportDone"}));
        ASSERT_EQ(workspaceState(editor.state).workspaceProjects().size(), 1);
        EXPECT_TRUE(workspaceState(editor.state).workspaceProjects().first().hasExport)
            << "the list was read again";

        exportState(editor.state).exportDone.set(std::nullopt);
        editor.exportWholeVideo(exports + QStringLiteral("/Again.mp4"));
        EXPECT_FALSE(exportState(editor.state).exportDone());
    }
    ExportingEditor restarted(workspace);
    restarted.exportWholeVideo(exports + QStringLiteral("/After Restart.mp4"));
    EXPECT_FALSE(exportState(restarted.state).exportDone());
    EXPECT_TRUE(QFileInfo(exports + QStringLiteral("/After Restart.mp4")).size() > 0);
}

} // namespace
