// New projects and new videos of a workspace: the name rule, the folder, the first save, the
// watcher, the hadVideos mark, the unsaved-changes question and the one undo step of a new video.
#include "workspace/projects/ProjectCreation.h"
#include "KeptTemplate.h"
#include "OpenWorkspaceProject.h"
#include "app/Session.h"
#include "fixtures/SmallDisk.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/FolderWatcher.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

namespace {

using fixtures::readAll;

// Runs project and video creation against a temporary workspace on the real file system, then
// compares what the editor state holds with what was written to disk. The helpers turn a bare
// project name into the paths and URLs a test expects. Creation is asynchronous, so each call is
// awaited to its end before the checks read the state, the undo stack or the files.
struct ProjectCreationTest : OpenWorkspaceProject
{
    // The result has three outcomes: an error, an empty optional when the user cancels, or the URL
    // of the new project.json. One * on the call unwraps only the Result and leaves the optional
    // to be checked.
    Result<std::optional<QUrl>> create(const QString &name)
    {
        return fixtures::await(WorkspaceProject::create(state, name));
    }
    QUrl documentURL(const QString &name) const { return QUrl::fromLocalFile(document(name)); }
    std::optional<Template> keptTemplate(const QString &name) const
    {
        return fixtures::keptTemplate(folder(name));
    }
};

TEST_F(ProjectCreationTest, namesFollowTheRuleAndTakeANumberWhenTakenInAnyCase)
{
    // The rows share one workspace, so their order matters. The blank second row takes "Untitled",
    // so "untitled" collides with it in another case and becomes "untitled 2", and ".." has
    // nothing usable left and ends as "Untitled 3". Slashes, colons and NUL turn into dashes,
    // leading dots and outer white space go, and a line break inside the name stays.
    const struct
    {
        QString proposed;
        QString folder;
    } rows[] = {
        {QStringLiteral("  a/b:c \n"), QStringLiteral("a-b-c")},
        {QStringLiteral("   "), QStringLiteral("Untitled")},
        {QStringLiteral("untitled"), QStringLiteral("untitled 2")},
        {QStringLiteral(".."), QStringLiteral("Untitled 3")},
        {QStringLiteral(". .hidden"), QStringLiteral("hidden")},
        {QStringLiteral("Кухня 東京"), QStringLiteral("Кухня 東京")},
        {QStringLiteral("line\nbreak"), QStringLiteral("line\nbreak")},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("cut"), QStringLiteral("nul-cut")},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(*create(row.proposed), documentURL(row.folder)) << row.proposed.toStdString();
        EXPECT_TRUE(QFileInfo::exists(document(row.folder))) << row.folder.toStdString();
    }
    // One listed project per row shows that no creation reused the folder of an earlier one.
    EXPECT_EQ(workspaceState(state).workspaceProjects().size(), std::size(rows));
}

TEST_F(ProjectCreationTest, aNewProjectIsEmptySavedWatchedListedAndOfTheWorkspacesCanvas)
{
    workspace.writeMarker("{\"about\": \"YouTube essays\", \"canvas\": \"landscape\"}");
    // The marker was written straight to disk, so the state is refreshed before create() picks the
    // canvas from it.
    refreshWorkspace(state);
    openAs(make::project({make::track(TrackKind::video)}));
    // Leaves Trip with an unsaved change from a video to an audio track. The last check reads
    // Trip's file back, and finding audio there shows that it was saved before Hook took its
    // place.
    state.commitEdit(make::project({make::track(TrackKind::audio)}), QStringLiteral("Edit"));

    ASSERT_EQ(*create(QStringLiteral("Hook")), documentURL(QStringLiteral("Hook")));
    EXPECT_EQ(state.projectURL(), documentURL(QStringLiteral("Hook")));
    EXPECT_EQ(state.project().aspect, AspectPreset::landscape);
    EXPECT_EQ(state.project().tracks.size(), Project::defaultTracks().size());
    EXPECT_TRUE(state.project().allClips().isEmpty());
    EXPECT_FALSE(state.isDirty());
    // The edit made in Trip was an undo step, and it must not be undoable in Hook.
    EXPECT_FALSE(state.undoManager().canUndo());
    const ProjectDocument saved = *ProjectDocument::read(readAll(document(QStringLiteral("Hook"))));
    EXPECT_EQ(saved.project.aspect, AspectPreset::landscape);
    // An ASSERT, because the next line dereferences the watcher.
    ASSERT_TRUE(projectWatch(state).watcher);
    EXPECT_EQ(projectWatch(state).watcher->folder(), folder(QStringLiteral("Hook")));
    // Trip and Hook.
    EXPECT_EQ(workspaceState(state).workspaceProjects().size(), 2);
    EXPECT_EQ(ProjectDocument::read(readAll(document()))->project.tracks.first().kind, TrackKind::audio)
        << "the open project was saved first";
}

TEST_F(ProjectCreationTest, hadVideosIsWrittenByTheFirstProjectOnly)
{
    ASSERT_TRUE(*create(QStringLiteral("First")));
    EXPECT_EQ(workspace.markerValue()[QStringLiteral("hadVideos")], JSONValue(true));
    EXPECT_TRUE(workspaceState(state).hadVideos());

    // The marker now holds the mark, a key of its own and compact spacing. Comparing all its bytes
    // afterwards catches a second write even if it only reformatted the file.
    workspace.writeMarker("{\"hadVideos\": true, \"custom\": 1}");
    const QByteArray before = readAll(workspace.marker());
    ASSERT_TRUE(*create(QStringLiteral("Second")));
    EXPECT_EQ(readAll(workspace.marker()), before);
}

TEST_F(ProjectCreationTest, aFolderWithoutAProjectFileIsReusedUnderItsName)
{
    // A folder counts as taken only when it holds a project.json, so the new project gets "Draft"
    // and not "Draft 2", and the file already there is kept.
    fixtures::writeAll(folder(QStringLiteral("Draft")) + QStringLiteral("/notes.txt"), "mine");
    EXPECT_EQ(*create(QStringLiteral("Draft")), documentURL(QStringLiteral("Draft")));
    EXPECT_EQ(readAll(folder(QStringLiteral("Draft")) + QStringLiteral("/notes.txt")), "mine");
}

TEST_F(ProjectCreationTest, failuresLeaveTheOpenProjectAndSayWhy)
{
    openAs(make::project({make::track(TrackKind::video)}));
    const Project open = state.project();

    // Common file systems allow 255 bytes for one name, so a folder name of 300 letters is refused
    // when the folder is made, not by the name rule.
    const Result<std::optional<QUrl>> refused = create(QString(300, QLatin1Char('x')));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.startsWith(QStringLiteral("Could not create the folder ")))
        << refused.error().message.toStdString();
    EXPECT_EQ(state.project(), open);
    EXPECT_EQ(state.projectURL(), documentURL(QStringLiteral("Trip")));

    // A session that never got a workspace has nowhere to put a project, which is an error of its
    // own.
    Session detachedSession;
    AppState &detached = detachedSession.state();
    const Result<std::optional<QUrl>> detachedRefusal
        = fixtures::await(WorkspaceProject::create(detached, QStringLiteral("Hook")));
    ASSERT_FALSE(detachedRefusal);
    EXPECT_EQ(detachedRefusal.error().message, QStringLiteral("Set up a workspace folder first."));
}

// The workspace went read-only under an open project with changes, which cannot be saved before
// a new project takes its place: nothing is made, and the refusal names the file and why.
TEST_F(ProjectCreationTest, anOpenProjectThatCannotBeSavedFirstIsNamedWithTheReason)
{
    SmallDisk disk(workspace.temporary.filePath(QStringLiteral("Disk")));
    // Where the disk cannot be set up, the test is skipped with the reason instead of failing.
    if (!disk.refusal().isEmpty())
        GTEST_SKIP() << disk.refusal().toStdString();
    const QString shorts = workspace.temporary.filePath(QStringLiteral("Disk/Shorts"));
    ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(shorts), false));
    // The first * unwraps the Result and the second the optional. First has to be created and
    // edited while the disk still takes writes, so that only the save before Demo meets the
    // read-only disk.
    const QUrl first = **create(QStringLiteral("First"));
    state.commitEdit(make::project({make::track(TrackKind::audio)}), QStringLiteral("Edit"));
    disk.makeReadOnly();

    const Result<std::optional<QUrl>> refused = create(QStringLiteral("Demo"));
    ASSERT_FALSE(refused);
    // A folder for Demo could not be made on this disk either, so it is the message naming First
    // that shows the save is tried before anything is created. The save's own error is kept whole
    // at its end.
    EXPECT_EQ(refused.error().message,
              QStringLiteral("The project was not created: ") + shorts
                  + QStringLiteral("/projects/First/project.json could not be saved first. Could not save "
                                   "First: Read-only file system."));
    EXPECT_EQ(state.projectURL(), first);
    EXPECT_TRUE(state.isDirty());
    EXPECT_FALSE(QFileInfo::exists(shorts + QStringLiteral("/projects/Demo")));
}

TEST_F(ProjectCreationTest, cancellingTheQuestionAboutAChangedDocumentCreatesNothing)
{
    // No project has been opened here, so the changed document has no file in the workspace to be
    // saved to without asking.
    state.commitEdit(make::project({make::track(TrackKind::video)}), QStringLiteral("Edit"));
    auto scripted = std::make_unique<ScriptedDialogService>();
    // The state takes ownership of the service below, so a reference is kept to script it and to
    // read its alerts afterwards.
    ScriptedDialogService &dialogs = *scripted;
    state.setDialogService(std::move(scripted));
    // The answer has to be in place before create(), which waits for it.
    dialogs.answerAlert(QStringLiteral("Cancel"));
    // Cancelling is a success without a URL, not an error.
    EXPECT_EQ(*create(QStringLiteral("Hook")), std::nullopt);
    EXPECT_EQ(dialogs.alerts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("Hook"))));
    EXPECT_TRUE(state.isDirty());
}

TEST_F(ProjectCreationTest, aNewVideoIsOneUndoStepAwayFromTheEmptyProject)
{
    // A title of white space falls back to "Untitled", and the brief loses its outer white space.
    const std::optional<QUrl> created = *fixtures::await(
        createVideo(state, QStringLiteral(" \t "), QStringLiteral("  Three cuts \n"), AspectPreset::square));
    ASSERT_EQ(created, documentURL(QStringLiteral("Untitled")));
    EXPECT_EQ(state.project().aspect, AspectPreset::square);
    EXPECT_EQ(state.project().brief, QStringLiteral("Three cuts"));
    EXPECT_FALSE(state.isDirty()) << "saved";
    EXPECT_EQ(ProjectDocument::read(readAll(document(QStringLiteral("Untitled"))))->project.brief,
              QStringLiteral("Three cuts"));
    ASSERT_EQ(state.undoManager().undoActionName(), QStringLiteral("New Video"));

    // Undoing the single step takes back canvas and brief together: square returns to the default
    // portrait, the brief is gone, and no earlier step is left.
    state.undoManager().undo();
    EXPECT_EQ(state.project().aspect, AspectPreset::portrait);
    EXPECT_EQ(state.project().brief, std::nullopt);
    EXPECT_FALSE(state.undoManager().canUndo());

    ASSERT_TRUE(*fixtures::await(
        createVideo(state, QStringLiteral("Ad"), QStringLiteral("\n\n"), AspectPreset::portrait)));
    // A brief of line breaks only is stored as no brief, not as an empty text.
    EXPECT_EQ(state.project().brief, std::nullopt);
}

TEST_F(ProjectCreationTest, aNewVideoFromEachStructureHoldsItsSlotsAndTextsAndKeepsItsTemplate)
{
    // With a blank title each video is named after its structure. All of them land in the same
    // workspace, so the titles must differ in more than case, or a later one would get a number.
    for (const BuiltInStructure structure : allCases<BuiltInStructure>()) {
        const QString title = Structure::title(structure);
        const std::optional<QUrl> created = *fixtures::await(
            createVideo(state, QStringLiteral(" "), QString(), AspectPreset::portrait, structure));
        ASSERT_EQ(created, documentURL(title));
        Template expected = Structure::template_(structure);
        expected.name = title;
        EXPECT_EQ(keptTemplate(title), expected) << title.toStdString();
        EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("New Video from Structure"));
        // Every video slot, audio slot and text of the template becomes exactly one clip.
        EXPECT_EQ(state.project().allClips().size(),
                  expected.video.size() + expected.audio.size() + expected.texts.size());
        const Clip first = state.project().videoTracks().first().clips.first();
        EXPECT_EQ(state.selection(), first.id) << title.toStdString();
        EXPECT_EQ(first.placeholderName, expected.video.first().name);
        EXPECT_FALSE(state.isDirty());
        // The file holds the filled project, so it was saved after the structure was put in, not
        // only when it was created empty.
        EXPECT_EQ(ProjectDocument::read(readAll(document(title)))->project.allClips().size(),
                  state.project().allClips().size());
    }
}

TEST_F(ProjectCreationTest, aStructuresTemplateTakesTheBriefAsNotesAndOneUndoEmptiesTheVideo)
{
    // The trimmed brief goes to two places, the project's brief and the notes of the kept
    // template, and the template is named after the video instead of the structure.
    ASSERT_TRUE(*fixtures::await(createVideo(state, QStringLiteral("Launch"),
                                             QStringLiteral("  Open on the product \n"), AspectPreset::square,
                                             BuiltInStructure::listicle)));
    EXPECT_EQ(keptTemplate(QStringLiteral("Launch"))->name, QStringLiteral("Launch"));
    EXPECT_EQ(keptTemplate(QStringLiteral("Launch"))->notes, QStringLiteral("Open on the product"));
    EXPECT_EQ(state.project().brief, QStringLiteral("Open on the product"));

    // Clips, brief and canvas all came in one step, so one undo leads back to the empty portrait
    // project.
    state.undoManager().undo();
    EXPECT_TRUE(state.project().allClips().isEmpty());
    EXPECT_EQ(state.project().brief, std::nullopt);
    EXPECT_EQ(state.project().aspect, AspectPreset::portrait);
}

} // namespace
