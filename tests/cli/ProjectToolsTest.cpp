// The refusals of the project family that need no workspace: missing and malformed arguments,
// relative paths from a caller without a working folder, and a project name with no workspace to
// make it in, each before anything is made or switched.
#include "ToolTest.h"
#include "fixtures/Files.h"
#include "fixtures/HeldPool.h"
#include "model/overlays/TextLimits.h"
#include "model/project/ProjectDocument.h"
#include "platform/process/DocumentPool.h"
#include "workspace/state/WorkspaceState.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using ProjectTools = ToolTest;

// Listing the projects and making one by name share this sentence.
const QString noWorkspace = "No workspace folder yet. `workspace --path <folder>` sets one up.";

TEST_F(ProjectTools, refusalsBeforeAnythingHappens)
{
    // A file where the document's folder should be.
    const QString file = QCoreApplication::applicationFilePath();
    // The cases run in turn on one state, so a refusal that changed something would upset those
    // after it. The tools are called directly and go by their underscore names here.
    const struct
    {
        QString tool;
        JSONValue::Object arguments;
        QString message;
    } cases[] = {
        {"workspace", {{"path", "Shorts"}}, "Use an absolute path (or ~/…), not Shorts."},
        {"workspace", {{"about", "Reels"}}, "Set up a workspace folder first."},
        {"media_folders", {{"add", "/tmp"}}, "Set up a workspace folder first."},
        {"projects", {}, noWorkspace},
        {"project_new", {{"_", JSONValue::Array {"First"}}}, noWorkspace},
        {"project_open", {}, "project is required."},
        {"project_open",
         {{"project", "demo/project.json"}},
         "Use an absolute path (or ~/…), not demo/project.json."},
        {"project_open",
         {{"project", "/nowhere/x.vsl"}},
         "No project /nowhere/x.vsl. `projects` lists the workspace; otherwise give a path to a project.json "
         "or "
         ".vsl file."},
        {"project_save", {{"path", "cut"}}, "Use an absolute path (or ~/…), not cut."},
        {"project_save", {}, "This project has never been saved; give a path."},
        {"project_save", {{"path", file + "/cut"}}, file + " is a file, not a folder."},
    };
    for (const auto &refusal : cases)
        expectRefused(refusal.tool, refusal.arguments, refusal.message);
    // A relative path taken as it is would have made this folder in the test's own working
    // directory.
    EXPECT_FALSE(QDir(QStringLiteral("Shorts")).exists());
    EXPECT_FALSE(workspaceState(state).workspaceURL().has_value());
    // A refusal goes back to the caller in the reply. Setting the app's error message as well
    // would show it to the person at the screen.
    EXPECT_FALSE(state.errorMessage().has_value());
}

TEST_F(ProjectTools, unsavedChangesNeedATrueForce)
{
    // The flag is set directly, so the project counts as changed without an edit having been made.
    state.isDirty.set(true);
    const QString unsaved
        = "The project has unsaved changes. project-save first, or pass --force to discard them.";
    expectRefused("project_new", {}, unsaved);
    expectRefused("project_new", {{"force", "maybe"}}, "force must be true or false.");
    // An explicit false is the same as no force at all.
    expectRefused("project_new", {{"force", false}}, unsaved);
    // With force the unsaved changes no longer stop the call, and it gets as far as the missing
    // workspace. Being refused there, it must not have discarded anything yet: the project is
    // still marked as changed below.
    expectRefused("project_new", {{"force", true}, {"name", "First"}}, noWorkspace);
    // The file has to exist, or the answer would be that there is no such project. It can be empty
    // because the unsaved changes are reported before its content matters.
    const QString file = QDir::temp().filePath(QStringLiteral("other.vsl"));
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    expectRefused("project_open", {{"project", file}}, unsaved);
    EXPECT_TRUE(state.isDirty());

    // "yes" counts as true. Without a name and a workspace this starts an untitled project, which
    // clears the mark.
    const ToolResult reset = call("project_new", {{"force", "yes"}});
    ASSERT_FALSE(reset.isError) << reset.text.toStdString();
    EXPECT_FALSE(state.isDirty());
    const Result<JSONValue> status = JSONValue::parse(reset.text.toStdString());
    ASSERT_TRUE(status.ok());
    EXPECT_EQ((*status)["project"], JSONValue("Untitled"));
}

// A file holding an offset and a text size no edit could make opens with them brought within
// range and a note saying so; a later edit of something else then changes nothing it did not ask.
TEST_F(ProjectTools, anOpenBringsValuesWithinRangeAndSaysSo)
{
    Project project
        = make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)}),
                         make::track(TrackKind::text, QStringLiteral("Text 1"), {make::text(0, 2, "Far")})});
    // 1e306 is huge but still finite as a double, so it can be written to the document as an
    // ordinary number and read back.
    project.tracks[0].clips[0].transform.offsetX = 1e306;
    project.tracks[1].clips[0].text->style.fontSize = 1e306;
    const QString file = QDir::temp().filePath(QStringLiteral("Far.vsl"));
    fixtures::writeAll(file, *ProjectDocument(project, std::nullopt).data());

    const ToolResult opened = call("project_open", {{"project", file}});
    ASSERT_FALSE(opened.isError) << opened.text.toStdString();
    // The note stands before the JSON, so this reply does not parse as a whole. The "{" at the end
    // of the expected text checks where the object begins.
    EXPECT_TRUE(opened.text.startsWith(QStringLiteral(
        "Some values in Far were out of range and were brought within it (clip framing, text positions and "
        "sizes). Saving keeps them so.\n{")))
        << opened.text.toStdString();
    EXPECT_EQ(clipAt(0, 0).transform.offsetX, ClipTransform::maxOffset);
    EXPECT_EQ(clipAt(1, 0).text->style.fontSize, TextLimits::kMaxFontSize);

    // Sets the volume alone. The offset must stay at the limit it was brought to and not return to
    // the value in the file.
    const ToolResult louder = call("clip_set", {{"clip", "v1:1"}, {"volume", 0.5}});
    ASSERT_FALSE(louder.isError) << louder.text.toStdString();
    EXPECT_EQ(clipAt(0, 0).transform.offsetX, ClipTransform::maxOffset);
    EXPECT_FLOAT_EQ(clipAt(0, 0).volume, 0.5f);
}

// A tool sent while project-open reads its document waits for it, and edits the opened project.
TEST_F(ProjectTools, aToolSentDuringAnOpenRunsOnTheOpenedProject)
{
    const Project project = make::project(
        {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)})});
    const QString file = QDir::temp().filePath(QStringLiteral("Opened.vsl"));
    fixtures::writeAll(file, *ProjectDocument(project, std::nullopt).data());
    // An edit that is then saved: the editor holds a project of its own, and the open is not
    // refused for unsaved changes. Its clip lasts 1 second against 2 in the file, which tells the
    // two apart at the end.
    ASSERT_FALSE(call("placeholder_add", {{"name", "Before"}, {"duration", 1}}).isError);
    ASSERT_FALSE(
        call("project_save", {{"path", QDir::temp().filePath(QStringLiteral("Before.vsl"))}}).isError);

    // Holding the pool keeps the document from being read, so the second call is sure to arrive
    // while the open is still under way. The optional allows the hold to be ended in the middle of
    // the test.
    std::optional<HeldPool> reading(std::in_place, documentPool());
    QCoro::Task<ToolResult> opening = start("project_open", {{"project", file}});
    // Both projects have a clip v1:1, so running too early would not fail; it would change the
    // wrong project.
    QCoro::Task<ToolResult> louder = start("clip_set", {{"clip", "v1:1"}, {"volume", 0.77}});
    // Both calls are waiting by now. Awaiting either one before this release would never finish.
    reading.reset();
    const ToolResult opened = fixtures::await(std::move(opening));
    const ToolResult edited = fixtures::await(std::move(louder));
    ASSERT_FALSE(opened.isError) << opened.text.toStdString();
    ASSERT_FALSE(edited.isError) << edited.text.toStdString();
    EXPECT_FLOAT_EQ(clipAt(0, 0).volume, 0.77f);
    // An end at 2 seconds shows that the louder clip is the one from the opened file.
    EXPECT_EQ(clipAt(0, 0).sourceEnd, 2);
    // The edit is in the undo history, so the open did not clear it away afterwards.
    EXPECT_TRUE(state.undoManager().canUndo());
}

} // namespace
