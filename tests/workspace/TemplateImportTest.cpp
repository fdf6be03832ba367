// Template files into projects: a new workspace project named by the argument, the template or the
// file, keeping its template.json; the open project as one undo step; every refusal leaving the
// editor and the workspace as they were; and the open panel in front of it.
#include "templates/TemplateImport.h"
#include "app/Session.h"

#include "KeptTemplate.h"
#include "OpenWorkspaceProject.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QDirIterator>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Two slots, a music bed and a text in a favourite the workspace lacks.
const QByteArray plan = R"({"name": "Talking head", "video": [{"name": "Hook", "duration": 3},
    {"name": "Point", "duration": 5}], "audio": [{"name": "Music: bed", "start": 0, "duration": 8}],
    "texts": [{"text": "Watch this", "start": 0, "duration": 2, "style": "Sparkle"}]})";

// Each case writes its template files into a temporary directory of its own, apart from the
// workspace, so projectFiles() shows only what an import itself did. The state, the workspace and
// the document() and folder() paths come from the base fixture.
struct TemplateImportTest : OpenWorkspaceProject
{
    QTemporaryDir files;

    // Writes the bytes on every call, so a later case may reuse a file name with other contents,
    // as the rows named plan.json do.
    QUrl templateFile(const QString &name, const QByteArray &bytes) const
    {
        writeAll(files.filePath(name), bytes);
        return QUrl::fromLocalFile(files.filePath(name));
    }

    // Waits for the import to end. The result has two levels: a refusal is the outer error, while
    // an outer success holding an empty optional means the user cancelled. Callers must check both
    // before they read the document or the summary.
    Result<std::optional<ImportedTemplate>> import(const QUrl &file,
                                                   std::optional<QString> name = std::nullopt,
                                                   TemplateTarget target = TemplateTarget::newProject)
    {
        return fixtures::await(importTemplate(state, file, std::move(name), target));
    }

    // Every file and folder of the workspace's projects/ folder.
    QStringList projectFiles() const
    {
        QStringList found;
        // Hidden entries are listed too, so a leftover with a dot name would also be noticed. A
        // projects folder that does not exist gives an empty list, just like an empty one.
        QDirIterator it(workspace.file(u"projects"_s), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        // QDirIterator promises no order, so the list is sorted to let two snapshots be compared
        // with ==.
        found.sort();
        return found;
    }

    std::optional<Template> keptTemplate(const QString &name) const
    {
        return fixtures::keptTemplate(folder(name));
    }
};

TEST_F(TemplateImportTest, ANewProjectIsNamedByTheArgumentTheTemplateOrTheFileAndKeepsItsTemplate)
{
    const QByteArray unnamed = R"({"texts": [{"text": "Hi", "duration": 2}]})";
    // The rows share one workspace and depend on their order: the second makes "Talking head", so
    // the third becomes "Talking head 2". With no name in the argument or the template, the file
    // name is used less its last suffix, my.plan.json giving "my.plan". An empty argument counts
    // as given, so the last row becomes "Untitled" and not "plan".
    const struct
    {
        QString file;
        QByteArray bytes;
        std::optional<QString> name;
        QString project;
    } cases[] = {
        {u"plan.json"_s, plan, u"Reel"_s, u"Reel"_s},
        {u"plan.json"_s, plan, std::nullopt, u"Talking head"_s},
        {u"plan.json"_s, plan, std::nullopt, u"Talking head 2"_s},
        {u"my.plan.json"_s, unnamed, std::nullopt, u"my.plan"_s},
        {u"plan.json"_s, unnamed, u""_s, u"Untitled"_s},
    };
    for (const auto &row : cases) {
        const std::string what = row.project.toStdString();
        const Result<std::optional<ImportedTemplate>> result
            = import(templateFile(row.file, row.bytes), row.name);
        ASSERT_TRUE(result) << what << ": " << result.error().message.toStdString();
        const std::optional<ImportedTemplate> &imported = *result;
        ASSERT_TRUE(imported) << what;
        EXPECT_EQ(imported->document, QUrl::fromLocalFile(document(row.project))) << what;
        EXPECT_EQ(state.projectURL(), imported->document) << what;
        ASSERT_TRUE(keptTemplate(row.project)) << what;
        // The kept template carries the final project name, not the one in the source file: the
        // first row's bytes say "Talking head" but the copy must say "Reel".
        EXPECT_EQ(keptTemplate(row.project)->name, row.project) << what;
        EXPECT_FALSE(state.isDirty()) << what << ": saved";
        // Reads the document back from disk, so the clean flag is backed by a file that really
        // holds as many clips as the project in memory.
        const Project saved = ProjectDocument::read(readAll(document(row.project)))->project;
        EXPECT_EQ(saved.allClips().size(), state.project().allClips().size()) << what;
        // Saving the new project does not clear its history; the import stays on top as an
        // undoable step.
        EXPECT_EQ(state.undoManager().undoActionName(), u"Import Template"_s) << what;
    }
    EXPECT_EQ(state.errorMessage(), std::nullopt);
}

TEST_F(TemplateImportTest, TheSummarySaysWhatWasAddedAndWhichFavoritesWereMissing)
{
    const std::optional<ImportedTemplate> imported = *import(templateFile(u"plan.json"_s, plan));
    ASSERT_TRUE(imported);
    // The counts follow from the plan: two video slots, one music bed and one text. The text asks
    // for the style "Sparkle", which is no favourite here, so it falls back to the default and the
    // summary names it.
    EXPECT_EQ(
        imported->summary.description(),
        u"Added 2 video placeholders, 1 audio placeholder, 1 text. No text favorite named Sparkle; used "
        "the default."_s);
    state.undoManager().undo();
    EXPECT_TRUE(state.project().allClips().isEmpty()) << "one undo leaves the new project empty";
}

TEST_F(TemplateImportTest, IntoTheOpenProjectItIsOneUndoStepWithoutSaveOrTemplateFile)
{
    // The open project already holds one placeholder, so the later count shows that the import
    // adds to it: 1 + 2 video + 1 audio + 1 text = 5 clips.
    openAs(make::project(
        {make::magnetic(make::track(TrackKind::video, u"Video 1"_s, {make::placeholder(0, 4)}))}));
    const Project before = state.project();
    const QByteArray onDisk = readAll(document());

    // The name is passed only to show that it has no effect with this target: no folder called
    // "Ignored" may appear.
    const std::optional<ImportedTemplate> imported
        = *import(templateFile(u"plan.json"_s, plan), u"Ignored"_s, TemplateTarget::openProject);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->document, QUrl::fromLocalFile(document()));
    EXPECT_EQ(imported->summary.video, 2);
    EXPECT_EQ(state.project().allClips().size(), 5);
    EXPECT_FALSE(QFileInfo::exists(folder() + u"/template.json"_s));
    EXPECT_FALSE(QFileInfo::exists(folder(u"Ignored"_s)));
    // The document on disk keeps its old bytes while the state is dirty, so saving the import is
    // left to the user.
    EXPECT_EQ(readAll(document()), onDisk);
    EXPECT_TRUE(state.isDirty());

    state.undoManager().undo();
    EXPECT_EQ(state.project(), before);
    // Nothing is left to undo after one step, which proves that the clips of all kinds went in as
    // a single edit.
    EXPECT_FALSE(state.undoManager().canUndo());
}

TEST_F(TemplateImportTest, WithoutAWorkspaceOnlyTheUntitledProjectTakesItWithoutADocument)
{
    // A session of its own that is never given a workspace; the fixture's state cannot serve here
    // because it has one.
    Session untitledSession;
    AppState &untitled = untitledSession.state();
    const Project before = untitled.project();
    const Result<std::optional<ImportedTemplate>> refused = fixtures::await(importTemplate(
        untitled, templateFile(u"plan.json"_s, plan), std::nullopt, TemplateTarget::newProject));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, u"Set up a workspace folder first."_s);
    EXPECT_EQ(untitled.project(), before);

    // The same file and session succeed once the target is the open project, so the refusal above
    // came from the missing workspace alone. The document is empty because this project has never
    // been saved.
    const std::optional<ImportedTemplate> imported = *fixtures::await(importTemplate(
        untitled, templateFile(u"plan.json"_s, plan), std::nullopt, TemplateTarget::openProject));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->document, std::nullopt);
    EXPECT_EQ(imported->summary.texts, 1);
    EXPECT_EQ(untitled.undoManager().undoActionName(), u"Import Template"_s);
}

TEST_F(TemplateImportTest, RefusalsLeaveTheProjectItsHistoryAndTheWorkspaceAsTheyWere)
{
    openAs(make::project({make::track(TrackKind::video, u"Video 1"_s, {make::placeholder(0, 4)})}));
    // Puts a step called "Volume" on top of the history, so any step that a refused import left
    // behind would show under another name.
    setVolume(0.5f);
    const Project before = state.project();
    const QStringList filesBefore = projectFiles();
    QDir(files.path()).mkdir(u"folder.json"_s);
    // Opening a FIFO for reading normally blocks until a writer appears, so the import has to
    // recognise it without waiting on it; otherwise this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(files.filePath(u"fifo.json"_s)).constData(), 0600), 0);
    {
        // The inner scope closes the file before any import runs. Resizing sets the length without
        // writing 3 GB of data, and the shift is done in qint64 because 3 << 30 does not fit a
        // 32-bit int.
        QFile huge(files.filePath(u"huge.json"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(3) << 30)) << "a sparse file of 3 GB";
    }
    // The messages are compared as prefixes, so the parser's own wording after "is not a template:
    // " is left open. The last row breaks the length range: 4000 s is above the 3600 s limit.
    const struct
    {
        QUrl file;
        QString message;
    } cases[] = {
        {QUrl::fromLocalFile(files.filePath(u"gone.json"_s)),
         u"Could not open gone.json: No such file or directory."_s},
        {QUrl::fromLocalFile(files.filePath(u"folder.json"_s)),
         u"Could not open folder.json: Is a directory."_s},
        {QUrl::fromLocalFile(files.filePath(u"fifo.json"_s)),
         u"Could not open fifo.json: it is not a regular file."_s},
        {QUrl::fromLocalFile(files.filePath(u"huge.json"_s)),
         u"huge.json is larger than 16 MB, too large for a template."_s},
        {templateFile(u"import.json"_s, R"({"video": [{"duration": 2}]})"),
         u"import.json is not a template: name is missing (at video.[0])."_s},
        {templateFile(u"list.json"_s, "[1, 2]"), u"list.json is not a template: "_s},
        {templateFile(u"notes.json"_s, "Hook, then three points"), u"notes.json is not a template: "_s},
        {templateFile(u"empty.json"_s, "{}"), u"This template has no shots or texts."_s},
        {templateFile(u"long.json"_s, R"({"video": [{"name": "Hook", "duration": 4000}]})"),
         u"\"Hook\" lasts 4000.0 s; segments are 0.1 to 3600 s."_s},
    };
    for (const auto &row : cases) {
        // Each bad file is tried with both targets, since a refusal must come before anything is
        // changed in either. Project, top undo step and folder listing are compared after every
        // attempt, so a leak is pinned to its file.
        for (const TemplateTarget target : {TemplateTarget::newProject, TemplateTarget::openProject}) {
            const std::string what = row.file.fileName().toStdString();
            const Result<std::optional<ImportedTemplate>> refused = import(row.file, std::nullopt, target);
            ASSERT_FALSE(refused) << what;
            EXPECT_TRUE(refused.error().message.startsWith(row.message))
                << refused.error().message.toStdString();
            EXPECT_EQ(state.project(), before) << what;
            EXPECT_EQ(state.undoManager().undoActionName(), u"Volume"_s) << what;
            EXPECT_EQ(projectFiles(), filesBefore) << what;
        }
    }
}

TEST_F(TemplateImportTest, ACancelledQuestionAboutTheOpenDocumentMakesNothing)
{
    Session looseSession;
    AppState &loose = looseSession.state();
    ASSERT_TRUE(useWorkspace(loose, workspace.url, false));
    // The edit leaves this session with unsaved changes and no document, which is what makes the
    // import ask before it replaces the project.
    loose.commitEdit(make::project({make::track(TrackKind::video)}), u"Edit"_s);
    const Project before = loose.project();
    auto scripted = std::make_unique<ScriptedDialogService>();
    // The reference is taken before the pointer is moved into the state. The service object itself
    // stays where it is, so the test can go on scripting and inspecting it while the state owns
    // it.
    ScriptedDialogService &dialogs = *scripted;
    loose.setDialogService(std::move(scripted));
    dialogs.answerAlert(u"Cancel"_s);

    // Cancelling is no error: the result succeeds with an empty optional, and no message is shown.
    EXPECT_EQ(*fixtures::await(importTemplate(loose, templateFile(u"plan.json"_s, plan), std::nullopt,
                                              TemplateTarget::newProject)),
              std::nullopt);
    EXPECT_EQ(dialogs.alerts().size(), 1);
    EXPECT_EQ(loose.errorMessage(), std::nullopt);
    EXPECT_EQ(loose.project(), before);
    EXPECT_TRUE(projectFiles().isEmpty());
    // This second session was attached to the workspace by the test itself, so the test also
    // detaches it.
    detachSettings(loose);
}

TEST_F(TemplateImportTest, ATemplateFileThatCannotBeWrittenLeavesTheProjectSavedAndSaysNothing)
{
    // A folder sitting at the path of template.json makes writing that file fail. mkpath also
    // creates the project folder "Plan", yet the import still uses that name, because no project
    // document is in it.
    QDir().mkpath(folder(u"Plan"_s) + u"/template.json"_s);
    const Result<std::optional<ImportedTemplate>> imported
        = import(templateFile(u"plan.json"_s, plan), u"Plan"_s);
    ASSERT_TRUE(imported && *imported);
    EXPECT_EQ(state.errorMessage(), std::nullopt);
    EXPECT_TRUE(QFileInfo(folder(u"Plan"_s) + u"/template.json"_s).isDir());
    // The failed copy must not cost the project anything: its saved document holds all four clips
    // of the plan.
    EXPECT_EQ(ProjectDocument::read(readAll(document(u"Plan"_s)))->project.allClips().size(), 4);
    EXPECT_FALSE(state.isDirty());
}

TEST_F(TemplateImportTest, ThePanelAsksForOneJsonFileAndSendsItWhereTheWorkspaceSays)
{
    auto scripted = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService &dialogs = *scripted;
    state.setDialogService(std::move(scripted));

    // No answer has been scripted yet, so the panel ends as if cancelled.
    QCoro::waitFor(TemplateImport::panel(state));
    EXPECT_TRUE(projectFiles().isEmpty()) << "cancelled: nothing";
    EXPECT_EQ(state.errorMessage(), std::nullopt);

    dialogs.answerOpen({files.filePath(u"plan.json"_s)});
    (void)templateFile(u"plan.json"_s, plan);
    QCoro::waitFor(TemplateImport::panel(state));
    EXPECT_TRUE(QFileInfo::exists(document(u"Talking head"_s))) << "with a workspace: a new project";

    // Without a workspace the panel sends the same file into the open project, which gains the
    // plan's four clips and still has no URL.
    Session detachedSession;
    AppState &detached = detachedSession.state();
    auto detachedScript = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService &detachedDialogs = *detachedScript;
    detached.setDialogService(std::move(detachedScript));
    detachedDialogs.answerOpen({files.filePath(u"plan.json"_s)});
    QCoro::waitFor(TemplateImport::panel(detached));
    EXPECT_EQ(detached.project().allClips().size(), 4) << "without one: into the open project";
    EXPECT_EQ(detached.projectURL(), std::nullopt);

    QStringList messages;
    // The services are read in this order to match the expected messages: two panels from the
    // first, the cancelled and the answered one, then one from the detached session.
    for (const ScriptedDialogService *asked : {&dialogs, &detachedDialogs}) {
        for (const ScriptedDialogService::Asked &question : asked->asked()) {
            // std::get throws if the question was of another kind, so this also proves that
            // nothing but open panels was asked for.
            const OpenPanelRequest panel = std::get<OpenPanelRequest>(question);
            EXPECT_EQ(panel.extensions, QStringList {u"json"_s});
            EXPECT_FALSE(panel.allowsMultiple);
            EXPECT_FALSE(panel.choosesDirectories);
            messages << panel.message;
        }
    }
    EXPECT_EQ(
        messages,
        QStringList({u"Start a project from a template file."_s, u"Start a project from a template file."_s,
                     u"Add the template's placeholders and texts to the open project."_s}));
}

} // namespace
