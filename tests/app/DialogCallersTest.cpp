// Every caller of the dialog service, answered through the real Qt dialogs as a person answers
// them: each accepted answer gives the command's result, a cancelled one changes nothing, and a
// bad answer (no media, no project, a folder that is gone, a name already taken) gives a clear
// message and changes nothing. One row per caller and answer. (Folder permissions do not bind
// the superuser the suite may run as, so an unwritable place is a folder that no longer exists or
// a small disk the test mounts read-only or fills; a file that cannot be read is a pipe.)
#include "RealDialogs.h"
#include "app/Session.h"
#include "app/widgets/dialogs/QtDialogService.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/ImportState.h"
#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/SmallDisk.h"
#include "media/AssetServices.h"
#include "media/ImportCommands.h"
#include "media/StyleStores.h"
#include "model/project/ProjectDocument.h"
#include "platform/UndoManager.h"
#include "platform/process/Async.h"
#include "render/media/MediaImporter.h"
#include "styles/StyleStore.h"
#include "subtitles/WorkspaceSettings.h"
#include "templates/TemplateImport.h"
#include "texts/inspector/TextFavoritesRow.h"
#include "workspace/folder/WorkspaceFolder.h"
#include "workspace/media/MediaExport.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceOpening.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/projects/ProjectGrid.h"
#include "workspace/widgets/projects/ProjectListModel.h"
#include "workspace/widgets/sheets/NewWorkspaceSheet.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace realDialogs;

namespace {

// A template: two slots, a music bed and a text.
const QByteArray kTemplate = R"({"name": "Talking head", "video": [{"name": "Hook", "duration": 3},
    {"name": "Point", "duration": 5}], "audio": [{"name": "Music: bed", "start": 0, "duration": 8}],
    "texts": [{"text": "Watch this", "start": 0, "duration": 2, "style": "Sparkle"}]})";

// What a file held before a write that failed over it.
const QByteArray kOld = "the old file";

// Says yes when the save panel asks whether to replace a file: the panel asks in a loop of its
// own, inside the key press that answered it, so the yes is given as soon as the question shows.
class ReplaceAgreement : public QObject
{
public:
    // The filter sits on the application, so it sees the events of any widget, including a
    // question box that does not exist yet. Qt drops it again when this object is destroyed, which
    // ends the agreement.
    ReplaceAgreement() { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast gives null for anything that is not a message box, so the file panel and other
        // windows showing up pass by without a click.
        auto *question = qobject_cast<QMessageBox *>(watched);
        if (event->type() == QEvent::Show && question) {
            // The click is put off by a zero timer: at the Show event the question is not yet
            // running its loop, and the click should reach it there. With the question as the
            // timer's context, nothing is clicked if the box has been destroyed by then.
            QTimer::singleShot(0, question, [question] {
                // A message box with no Yes button is left alone, since it is not the replace
                // question.
                if (QAbstractButton *yes = question->button(QMessageBox::Yes))
                    QTest::mouseClick(yes, Qt::LeftButton);
            });
        }
        // Returning false lets the event go on to its widget. Returning true would swallow it, and
        // with it the Show that the question needs.
        return false;
    }
};

// Declared ahead because the two types need each other: the steps of a CallerCase take a Callers,
// and Callers is a test parameterised by CallerCase.
struct Callers;

// The test body runs the four steps in the order they are declared here, with the same fixture
// passed to each. State that a later step needs therefore lives in Callers, not in the row.
struct CallerCase
{
    // Becomes part of the GoogleTest name, so it must be unique among the rows and hold just
    // letters, digits and underscores.
    const char *name;
    // Lays out what the caller needs; the project as it is afterwards is the one kept on cancel.
    std::function<void(Callers &)> arrange;
    // Starts the caller, which opens its dialog.
    std::function<void(Callers &)> ask;
    // Answers the dialogs in the order the caller opens them; a row with an alert and then a panel
    // answers both here.
    std::function<void(Callers &)> answer;
    // The caller may still be working after its last dialog has closed, so a check that depends on
    // its result waits for that result before comparing.
    std::function<void(Callers &)> check;
};

// GoogleTest finds this overload through the argument's namespace. Without it a failing row would
// be printed as the raw bytes of the struct.
void PrintTo(const CallerCase &row, std::ostream *out)
{
    *out << row.name;
}

// One fixture is built per row, with its own session, window and temporary folder, so nothing a
// row writes or opens is seen by another. Members are destroyed in reverse order of declaration,
// which is why the session comes first and what leans on it comes later.
struct Callers : testing::TestWithParam<CallerCase>
{
    Session session;
    // Refers into the session, so it must stay declared after it.
    AppState &state = session.state();
    QWidget window;
    // Holds the files a row makes, and is the folder the panels are pointed at by default. It is
    // removed with its contents at the end of the row.
    QTemporaryDir files;
    // Unmounted before the temporary folder that holds it goes.
    std::unique_ptr<SmallDisk> disk;
    // Taken by the test body between arrange and ask, so it holds what arrange built and nothing
    // the caller did.
    Project before;
    // The name of the newest undo step at the same moment, empty when there is nothing to undo.
    QString stepBefore;
    // Set by arrangeText alone, and compared when saving a favourite is cancelled.
    qsizetype favoritesBefore = 0;
    // Holds whichever widget the row shows: the project grid, the new workspace sheet or the
    // favourites row. The casts back from QWidget trust the row to have stored the matching kind,
    // as nothing checks it at run time.
    std::unique_ptr<QWidget> view;

    Callers()
    {
        window.resize(640, 400);
        window.show();
        // The window is handed over through a function that reads this fixture, so the service
        // must not ask for it once the fixture is gone.
        QtDialogService::install(state, [this] { return &window; });
    }
    ~Callers() override
    {
        // The widget was built on the state, so it goes before the settings are detached and while
        // the session still exists.
        view.reset();
        detachSettings(state);
    }

    // Only joins the path and touches nothing on disk, so it can name files that are still to be
    // made or are meant to be missing. An empty name gives the temporary folder itself.
    QString file(const QString &name) const { return files.filePath(name); }
    QString folder(const QString &name) const
    {
        // mkpath also makes missing parents and succeeds when the folder is already there, so
        // calling this twice for one name does no harm.
        EXPECT_TRUE(QDir().mkpath(file(name)));
        return file(name);
    }
    QString movie(const QString &fixture, const QString &as = {})
    {
        // The copy keeps the fixture's name unless another is given: movie("portrait.mp4",
        // "Footage/clip.mp4") puts it at Footage/clip.mp4, whose folder the caller has made
        // beforehand.
        return fixtures::mediaCopy(fixture, file(as.isEmpty() ? fixture : as));
    }
    MediaAsset imported(const QString &path)
    {
        // Goes straight to the importer, past the dialogs, because here the media is part of the
        // setup and not what is being tested. It returns when the import has finished.
        const Result<MediaAsset> asset
            = fixtures::await(importer(state).importFile(QUrl::fromLocalFile(path), QUuid::createUuid()));
        EXPECT_TRUE(asset) << path.toStdString();
        // After a failed import the expectation above has already marked the row as failed; an
        // empty asset lets the arranging go on without reading a missing value.
        return asset ? *asset : MediaAsset();
    }

    // The project opened as the clean starting point, built for playing and export when asked.
    void open(const Project &project, bool build = false)
    {
        // The commit comes first because it adds an undo step and marks the project as changed;
        // the two lines after it wipe both traces. In the other order the row would start with a
        // step named Setup and unsaved changes, and opening a project would first ask about those.
        state.commitEdit(project, QStringLiteral("Setup"), std::nullopt, build);
        state.undoManager().removeAllActions();
        state.isDirty.set(false);
    }
    // The usual start for rows that need an open project but no media: one video track without
    // clips, so whatever appears on it came from the caller.
    void openVideoTrack() { open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))})); }
    // A project whose one video track holds a clip of the fixture movie; the clip.
    Clip openMovieClip()
    {
        // The fixture is imported from where it lies, not copied, so the temporary folder stays
        // empty. The cancelled export rows count on this when they check that no file was written.
        const MediaAsset movie = imported(fixtures::media(QStringLiteral("portrait.mp4")));
        const Clip clip = make::clip(movie.id, 0, 2);
        // Passes true for build, unlike openVideoTrack, because rows that start here may go on to
        // export the movie.
        open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"), {clip})}, {movie}),
             true);
        return clip;
    }
    // Writes a document directly, without the save command, and gives its path. The track name is
    // how a row later recognises that this very document was opened.
    QString projectDocument(const QString &name, const QString &trackName) const
    {
        fixtures::writeAll(
            file(name),
            ProjectDocument(make::project({make::track(TrackKind::video, trackName)}), std::nullopt)
                .data()
                .value());
        return file(name);
    }
    // The marker file is what tells a workspace from a plain folder: choosing a folder without it
    // makes the open command ask before creating a workspace there.
    QString workspaceFolder(const QString &name) const
    {
        fixtures::writeAll(QDir(folder(name)).filePath(Workspace::markerName), "{}");
        return file(name);
    }
    void attachWorkspace(const QString &name = QStringLiteral("Work"))
    {
        // A failed assertion leaves this helper, not the row, so the steps after it still run and
        // the row is reported as failed.
        ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(workspaceFolder(name)), false));
    }
    // The project's name is the name of its folder: Alpha lies at
    // Work/projects/Alpha/project.json. The path assumes the workspace was attached under the
    // default name Work.
    QString workspaceProject(const QString &name) const
    {
        return file(QStringLiteral("Work/projects/") + name + QStringLiteral("/project.json"));
    }
    void writeWorkspaceProject(const QString &name) const
    {
        // The folder has to exist before the document can be written into it. The document itself
        // is an empty project, as these rows look at names and not at contents.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(workspaceProject(name)).path()));
        fixtures::writeAll(
            workspaceProject(name),
            ProjectDocument(Project {}, QUrl::fromLocalFile(QFileInfo(workspaceProject(name)).path()))
                .data()
                .value());
    }

    // Answers: the next panel, prompt or alert, answered, and waited for until its asker has taken
    // the answer.
    void choose(const QStringList &names, const QString &in = {})
    {
        // A QPointer turns null when the panel is deleted, so it can still be looked at after the
        // answer has closed the panel. The other answers hold their dialogs the same way.
        const QPointer<QFileDialog> panel = filePanel();
        // With no folder given, the names are looked up in the temporary folder. The row that
        // picks a project's own media folder passes the project's folder instead.
        chooseIn(panel, in.isEmpty() ? files.path() : in, names);
        waitUntilGone(panel);
    }
    void doubleClick(const QString &name)
    {
        const QPointer<QFileDialog> panel = filePanel();
        // The double click is the whole answer: no button is pressed afterwards, and the wait that
        // follows fails to end well unless the panel closes by itself.
        doubleClickIn(panel, files.path(), name);
        waitUntilGone(panel);
    }
    void type(const QString &path)
    {
        // A typed path need not exist, so this serves for new file names and missing folders as
        // well as for files a row wants to name directly.
        const QPointer<QFileDialog> panel = filePanel();
        typeAndReturn(panel, path);
        waitUntilGone(panel);
    }
    void typeOver(const QString &path)
    {
        // Lives until the end of this call, and type() returns once the panel is gone, so the
        // question is covered. Outside this helper a replace question gets no answer, and a row
        // that does not expect one will notice.
        const ReplaceAgreement yes;
        type(path);
    }
    // Chooses the file or folder, which is gone by the time the caller reads the answer: the
    // panel has said which one the moment it closes.
    void chooseGone(const QString &name)
    {
        const QPointer<QFileDialog> panel = filePanel();
        // The connection below needs a real panel, so the helper stops here when none opened.
        ASSERT_TRUE(panel);
        // Connected before the choice is made, because the signal comes while the panel accepts
        // it. The panel is also the context object, so the connection ends with it.
        QObject::connect(panel, &QFileDialog::filesSelected, panel, [this, name] {
            const QString path = file(name);
            // Locating a workspace gives a folder here and importing gives a file, and the two
            // need different calls to remove. The kind is looked up before anything is deleted.
            EXPECT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        });
        chooseIn(panel, files.path(), {name});
        waitUntilGone(panel);
    }
    void cancelPanel()
    {
        const QPointer<QFileDialog> panel = filePanel();
        escape(panel);
        waitUntilGone(panel);
    }
    void say(const QString &text)
    {
        // Prompts are the boxes that ask for a line of text, such as a new project name; file
        // panels and alerts have their own helpers.
        const QPointer<kit::PromptBox> prompt = textPrompt();
        typeAndReturn(prompt, text);
        waitUntilGone(prompt);
    }
    void cancelPrompt()
    {
        const QPointer<kit::PromptBox> prompt = textPrompt();
        escape(prompt);
        waitUntilGone(prompt);
    }
    void press(const QString &button)
    {
        // The button is found by its label, so the text must match the alert's exactly, down to
        // the curly apostrophe in “Don’t Save”.
        const QPointer<QMessageBox> alert = alertBox();
        click(alert, button);
        waitUntilGone(alert);
    }

    // Checks.
    void settle()
    {
        // qWaitFor keeps the event loop turning, so imports and exports started by the row can go
        // on meanwhile. It returns at once when nothing is running, and gives up after 120000 ms,
        // which is two minutes.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return importState(state).importsInFlight() == 0 && !exportState(state).exportProgress();
            },
            120000));
    }
    void waitFor(const std::function<bool()> &done, const char *what)
    {
        // On a timeout the failure also shows the current error message, which often tells why the
        // awaited thing never came.
        EXPECT_TRUE(QTest::qWaitFor(done, 120000))
            << what << "; message: " << state.errorMessage().value_or(QString()).toStdString();
    }
    void saysSomething()
    {
        // First the message, then the rest of the work: settling first could pass before the
        // caller had even begun, and comparing the project before settling could miss a late
        // change.
        waitFor([this] { return state.errorMessage().has_value(); }, "a message");
        settle();
        EXPECT_FALSE(state.errorMessage().value_or(QString()).isEmpty());
    }
    void unchanged()
    {
        // Waits for running work before comparing, so an import that was started in spite of the
        // cancel would still be caught.
        settle();
        EXPECT_EQ(state.project(), before);
        // The project alone would not show a step that changed nothing; comparing the newest undo
        // name catches one added under a different name.
        EXPECT_EQ(newestStep(), stepBefore);
        // Cancelling is an ordinary answer and must not be reported as an error. The test body
        // cleared the message before asking, so one found here came from the caller.
        EXPECT_EQ(state.errorMessage(), std::nullopt);
    }
    void saysSomethingAndKeepsTheProject()
    {
        saysSomething();
        EXPECT_EQ(state.project(), before);
    }
    // The message names what failed, before the system's reason.
    void saysFirst(const QString &start)
    {
        saysSomethingAndKeepsTheProject();
        const QString message = state.errorMessage().value_or(QString());
        // Only the start is compared, because the system's reason follows it and its wording
        // varies. For a vanished file the fixed part is “Could not open portrait.mp4: ”.
        EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
    }
    QString newestStep() const
    {
        // The name is read only when there is something to undo; after open() has cleared the
        // steps this gives an empty string.
        return state.undoManager().canUndo() ? state.undoManager().undoActionName() : QString();
    }
    QStringList titlesOn(qsizetype track) const
    {
        QStringList titles;
        // value() gives an empty track when the index is out of range, so a missing track shows as
        // an empty list in the comparison instead of stopping the run.
        for (const Clip &clip : state.project().tracks.value(track).clips)
            titles << state.clipTitle(clip);
        return titles;
    }
    QStringList filesIn(const QString &name) const
    {
        // Lists plain files directly in the folder, sorted by name; subfolders and hidden files do
        // not count. filesIn({}) looks at the temporary folder itself, which is how rows check
        // that nothing was saved.
        return QDir(file(name)).entryList(QDir::Files, QDir::Name);
    }
    bool exists(const QString &name) const { return QFileInfo::exists(file(name)); }

    // A small disk at Disk/, read-only, or full with the file `kept` of old bytes on it; the test
    // skips where no disk can be mounted.
    void mountDisk()
    {
        disk = std::make_unique<SmallDisk>(file(QStringLiteral("Disk")));
        // GTEST_SKIP returns from this function only. The helpers that call it, and the test body
        // after arrange, therefore ask IsSkipped() before going on.
        if (!disk->refusal().isEmpty())
            GTEST_SKIP() << disk->refusal().toStdString();
    }
    void readOnlyDisk()
    {
        mountDisk();
        // The disk is made read-only after mounting; when the mount was refused there is nothing
        // to change.
        if (!IsSkipped())
            disk->makeReadOnly();
    }
    void fullDisk(const QString &kept)
    {
        mountDisk();
        if (IsSkipped())
            return;
        // The old file is written before the disk is filled, since afterwards there would be no
        // room for it.
        fixtures::writeAll(file(QStringLiteral("Disk/") + kept), kOld);
        // Filling leaves a file named filler on the disk, which diskKeeps() expects to find beside
        // the old one.
        disk->fill();
    }
    // Everything on the disk, hidden files too, so that a half-written file left behind shows.
    QStringList onDisk() const
    {
        return QDir(file(QStringLiteral("Disk")))
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // The full disk holds what it held before the write: the old file whole and nothing beside it.
    void diskKeeps(const QString &kept)
    {
        // A write still under way could have a temporary file on the disk, so the listing waits
        // until the work is over.
        settle();
        QStringList found = onDisk();
        QStringList expected {kept, QStringLiteral("filler")};
        // Both lists go through the same sort, so the comparison does not depend on how the folder
        // listing orders upper and lower case, as in Trip.mp4 and filler.
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
        // The right names are not enough: a write that emptied or cut the old file would leave the
        // listing unchanged, so the bytes are compared too.
        EXPECT_EQ(fixtures::readAll(file(QStringLiteral("Disk/") + kept)), kOld);
    }
    // An attached workspace with the media folder Footage/.
    void attachWorkspaceWithMedia()
    {
        // The workspace is attached first, as the media folder is then added to it.
        attachWorkspace();
        folder(QStringLiteral("Footage"));
        EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(file(QStringLiteral("Footage")))));
    }
    // The open project taken as the workspace's project Trip, with its own media/ folder.
    void placeInWorkspace()
    {
        // Makes the media folder and its parents but writes no project.json; for these rows it is
        // enough that the state points to that path.
        folder(QStringLiteral("Work/projects/Trip/media"));
        state.projectURL.set(QUrl::fromLocalFile(workspaceProject(QStringLiteral("Trip"))));
    }
    // Refused before anything was written: the sentence names the media folder.
    void refusesMediaFolder(const QString &name)
    {
        saysSomething();
        // The message carries just the last part of the path: for Work/projects/Trip/media it
        // speaks of “media”.
        EXPECT_EQ(state.errorMessage(),
                  QStringLiteral("“") + QFileInfo(name).fileName()
                      + QStringLiteral("” is a media folder, where the videos’ source files are kept. "
                                       "Choose another place to save."));
        // Hidden and system files are listed too, so a half-written temporary file would show up
        // as well as a finished one.
        EXPECT_EQ(QDir(file(name)).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        EXPECT_EQ(state.project(), before);
    }

    // The projects pane's grid over the attached workspace, shown.
    ProjectGrid &grid()
    {
        // The projects were written straight to disk, so the workspace is read again before the
        // grid is built; otherwise the grid could miss them.
        refreshWorkspace(state);
        auto *shown = new ProjectGrid(state, [] { return QDateTime::currentDateTime(); });
        // The fixture owns the widget from here on, and any earlier view is destroyed.
        view.reset(shown);
        shown->resize(640, 480);
        shown->show();
        return *shown;
    }
    void renameInGrid(const QString &project)
    {
        // Holds only after grid() has been called, which arrangeGrid does for the rename rows.
        ProjectGrid &shown = *static_cast<ProjectGrid *>(view.get());
        for (int row = 0; row < shown.projects().rowCount(); ++row) {
            if (shown.projects().index(row).data().toString() != project)
                continue;
            // The menu is never shown; its action is triggered directly. It is deleted when this
            // function returns, before the row answers the prompt, so the prompt has to stand on
            // its own by then.
            std::unique_ptr<QMenu> menu(shown.makeContextMenu(row));
            for (QAction *action : menu->actions()) {
                // Found by its visible text, with the single ellipsis character and not three
                // dots.
                if (action->text() == QStringLiteral("Rename…"))
                    action->trigger();
            }
            // Stops at the first project of that name, so the failure below is reached only when
            // no row matched.
            return;
        }
        ADD_FAILURE() << "no project " << project.toStdString() << " in the grid";
    }
    NewWorkspaceSheet &sheet()
    {
        // Shown by itself rather than through a command, so a row can click the sheet's own link
        // or button.
        auto *shown = new NewWorkspaceSheet(state);
        view.reset(shown);
        shown->show();
        return *shown;
    }
    // For checks after the answer: it reads the sheet already shown, while sheet() would replace
    // it with a fresh one.
    NewWorkspaceSheet &shownSheet() const { return *static_cast<NewWorkspaceSheet *>(view.get()); }
    TextFavoritesRow &favorites(const Clip &text)
    {
        // Built for one text clip, which must already be in the open project, so arrangeText opens
        // the project first.
        auto *shown = new TextFavoritesRow(state, text);
        view.reset(shown);
        shown->show();
        return *shown;
    }
    bool hasFavorite(const QString &name) const
    {
        for (const CaptionStyle &style : textStyles(state).styles()) {
            // The comparison is exact and heeds case, so the favourite must carry the name just as
            // it was typed.
            if (style.name == name)
                return true;
        }
        return false;
    }
};

TEST_P(Callers, answerThroughTheRealDialogs)
{
    const CallerCase &row = GetParam();
    row.arrange(*this);
    // A row that could not mount its disk ends here; a failed expectation in arrange does not stop
    // it.
    if (IsSkipped())
        return;
    // The snapshot is taken after arrange, so the setup never counts as a change. It has to come
    // before ask, as the caller may act as soon as it starts.
    before = state.project();
    stepBefore = newestStep();
    // A message left over from the setup would satisfy saysSomething() at once or make unchanged()
    // fail.
    state.errorMessage.set(std::nullopt);
    // Has to return while the dialog is still open, because the answer is given from the next
    // line. A caller that blocked here would never be answered.
    row.ask(*this);
    row.answer(*this);
    row.check(*this);
}

// Stands in for arrange in rows that need no setup. An empty std::function could not be used, as
// calling one throws.
void nothing(Callers &) { }

// GoogleTest builds these rows before any fixture exists, so the steps capture nothing of it and
// receive it as t when they run. The named steps at the top are shared by several rows; a step
// used once is mostly written in its row.
QList<CallerCase> cases()
{
    using T = Callers;
    const auto importMedia = [](T &t) { importMediaPanel(t.state); };
    const auto addMusic = [](T &t) { addMusicPanel(t.state); };
    // Detaching starts the task without waiting for it, so ask returns while the panel is up.
    // Awaiting it here would hold up the answer it is waiting for.
    const auto openProject = [](T &t) { Async::detach(openProjectPanel(t.state)); };
    const auto saveAs = [](T &t) {
        // The small coroutine drops what saveProjectAs returns and gives detach a plain task. The
        // state is passed as a parameter and not captured, because parameters live on in the
        // coroutine's frame while the lambda object is gone after this line.
        Async::detach([](AppState &state) -> QCoro::Task<> { co_await saveProjectAs(state); }(t.state));
    };
    // Confirming comes second: the export must already have been prepared in arrange, by
    // exportPanel or, for a single clip, by exportSelectedClip.
    const auto exportVideo = [](T &t) { Async::detach(confirmExport(t.state)); };
    const auto addMediaFolders = [](T &t) { Async::detach(addMediaFolderPanel(t.state)); };
    const auto openExisting = [](T &t) { Async::detach(openWorkspacePanel(t.state)); };
    const auto importTemplate = [](T &t) { Async::detach(TemplateImport::panel(t.state)); };
    const auto exportMediaFile = [](T &t) {
        // Takes the first asset of the project. The rows using it start from openMovieClip(),
        // whose project has just the one.
        Async::detach(MediaExport::exportFile(t.state, t.state.project().assets.begin().value()));
    };
    // Hands over the assets as a list, and the answer is then a folder and not a file name.
    const auto exportAllMedia
        = [](T &t) { Async::detach(MediaExport::exportAll(t.state, t.state.project().assets.values())); };
    const auto arrangeMovie = [](T &t) {
        t.openMovieClip();
        EXPECT_TRUE(exportPanel(t.state));
    };
    const auto arrangeTemplate = [](T &t) {
        t.openVideoTrack();
        fixtures::writeAll(t.file(QStringLiteral("plan.json")), kTemplate);
    };
    const auto arrangeGrid = [](T &t) {
        t.attachWorkspace();
        // Two projects, so that one can be renamed and the other can hold a name that is already
        // taken.
        t.writeWorkspaceProject(QStringLiteral("Alpha"));
        t.writeWorkspaceProject(QStringLiteral("Beta"));
        t.grid();
    };
    const auto renameAlpha = [](T &t) { t.renameInGrid(QStringLiteral("Alpha")); };
    const auto alphaStays
        = [](T &t) { EXPECT_TRUE(QFileInfo::exists(t.workspaceProject(QStringLiteral("Alpha")))); };
    const auto arrangeText = [](T &t) {
        const Clip words = make::text(0, 2, QStringLiteral("Hello"));
        t.open(make::project({make::track(TrackKind::text, QStringLiteral("Text 1"), {words})}));
        t.favorites(words);
        // Counted after the setup, so styles that were in the store beforehand do not matter; only
        // a difference from this number does.
        t.favoritesBefore = textStyles(t.state).styles().size();
    };
    const auto saveFavorite = [](T &t) {
        // A real click on the row's button, which opens the name prompt. The cast relies on
        // arrangeText having shown the favourites row.
        QTest::mouseClick(static_cast<TextFavoritesRow *>(t.view.get())->saveButton(), Qt::LeftButton);
    };
    const auto arrangeUsedFolder = [](T &t) {
        t.attachWorkspace();
        t.folder(QStringLiteral("Footage"));
        EXPECT_TRUE(addMediaFolder(t.state, QUrl::fromLocalFile(t.file(QStringLiteral("Footage")))));
        ProjectDocument uses;
        // A single reference to a file inside Footage is what makes the folder count as used; the
        // document needs no track or clip for that. The media is copied there as the entry is
        // built, so the folder had to be made earlier.
        uses.assetRefs.append({QUuid::createUuid(),
                               t.movie(QStringLiteral("portrait.mp4"), QStringLiteral("Footage/clip.mp4")),
                               std::nullopt});
        EXPECT_TRUE(QDir().mkpath(QFileInfo(t.workspaceProject(QStringLiteral("Uses"))).path()));
        // Written after the folder was added, as a project on disk that is not the one open. The
        // removal therefore has to look through the workspace's projects to find the use.
        fixtures::writeAll(t.workspaceProject(QStringLiteral("Uses")), uses.data().value());
    };
    const auto removeFootage = [](T &t) {
        Async::detach(
            removeMediaFolderChecked(t.state, QUrl::fromLocalFile(t.file(QStringLiteral("Footage")))));
    };
    const auto dirtyProject = [](T &t) {
        t.openVideoTrack();
        // openVideoTrack() leaves a clean project, so this second commit is what makes it unsaved.
        // Opening another project then starts with the question about saving, ahead of the panel.
        t.state.commitEdit(make::project({make::track(TrackKind::video, QStringLiteral("Edited"))}),
                           QStringLiteral("Edit"), std::nullopt, false);
    };

    return {
        {"importMediaTakesTwoChosenFiles",
         [](T &t) {
             t.openVideoTrack();
             t.movie(QStringLiteral("portrait.mp4"));
             t.movie(QStringLiteral("landscape.mp4"));
         },
         importMedia,
         [](T &t) { t.choose({QStringLiteral("landscape.mp4"), QStringLiteral("portrait.mp4")}); },
         [](T &t) {
             t.settle();
             // Titles are the file names without their extension, and the clips follow the order
             // of the choice, not the order in which the files were copied.
             EXPECT_EQ(t.titlesOn(0),
                       (QStringList {QStringLiteral("landscape"), QStringLiteral("portrait")}));
         }},
        {"importMediaTakesADoubleClickedFile",
         [](T &t) {
             t.openVideoTrack();
             t.movie(QStringLiteral("portrait.mp4"));
         },
         importMedia, [](T &t) { t.doubleClick(QStringLiteral("portrait.mp4")); },
         [](T &t) {
             t.settle();
             EXPECT_EQ(t.titlesOn(0), QStringList {QStringLiteral("portrait")});
         }},
        {"importMediaCancelled", [](T &t) { t.openVideoTrack(); }, importMedia, [](T &t) { t.cancelPanel(); },
         [](T &t) { t.unchanged(); }},
        {"importMediaOfAFileThatIsNoMedia",
         [](T &t) {
             t.openVideoTrack();
             // The name ends like a movie's, so the ending gives no hint and the refusal has to
             // come from the contents.
             fixtures::writeAll(t.file(QStringLiteral("notes.mp4")), "no movie at all");
         },
         importMedia, [](T &t) { t.type(t.file(QStringLiteral("notes.mp4"))); },
         [](T &t) { t.saysSomethingAndKeepsTheProject(); }},
        {"importMediaOfAFileGoneAfterThePanel",
         [](T &t) {
             t.openVideoTrack();
             t.movie(QStringLiteral("portrait.mp4"));
         },
         importMedia, [](T &t) { t.chooseGone(QStringLiteral("portrait.mp4")); },
         [](T &t) { t.saysFirst(QStringLiteral("Could not open portrait.mp4: ")); }},
        {"addMusicTakesTheTypedPath",
         [](T &t) {
             t.openVideoTrack();
             t.movie(QStringLiteral("tone.m4a"));
         },
         addMusic, [](T &t) { t.type(t.file(QStringLiteral("tone.m4a"))); },
         [](T &t) {
             t.settle();
             // Stops the check before tracks[1] is read if no track was added. The music goes onto
             // a new audio track and leaves the video track where it was.
             ASSERT_EQ(t.state.project().tracks.size(), 2);
             EXPECT_EQ(t.state.project().tracks[1].kind, TrackKind::audio);
             EXPECT_EQ(t.titlesOn(1), QStringList {QStringLiteral("tone")});
         }},
        {"addMusicCancelled", [](T &t) { t.openVideoTrack(); }, addMusic, [](T &t) { t.cancelPanel(); },
         [](T &t) { t.unchanged(); }},
        {"addMusicOfAFileThatCannotBeRead",
         [](T &t) {
             t.openVideoTrack();
             // A pipe has a name in the folder but no stored contents, so it can be chosen like a
             // file and then fails at reading. Hence the message says “Could not read”, while a
             // vanished file gives “Could not open”.
             ASSERT_EQ(::mkfifo(QFile::encodeName(t.file(QStringLiteral("tone.m4a"))).constData(), 0644), 0);
         },
         addMusic, [](T &t) { t.type(t.file(QStringLiteral("tone.m4a"))); },
         [](T &t) { t.saysFirst(QStringLiteral("Could not read tone.m4a: ")); }},
        {"replaceTakesTheChosenFile",
         [](T &t) {
             t.openMovieClip();
             t.movie(QStringLiteral("landscape.mp4"));
         },
         [](T &t) { EXPECT_TRUE(replaceClipPanel(t.state, t.state.project().tracks[0].clips[0].id)); },
         [](T &t) { t.choose({QStringLiteral("landscape.mp4")}); },
         [](T &t) {
             t.settle();
             // One title and not two: the new clip takes the old one's place instead of being
             // added after it.
             EXPECT_EQ(t.titlesOn(0), QStringList {QStringLiteral("landscape")});
         }},
        {"replaceCancelled", [](T &t) { t.openMovieClip(); },
         [](T &t) { EXPECT_TRUE(replaceClipPanel(t.state, t.state.project().tracks[0].clips[0].id)); },
         [](T &t) { t.cancelPanel(); }, [](T &t) { t.unchanged(); }},
        {"replaceWithAFileThatIsNoMedia",
         [](T &t) {
             t.openMovieClip();
             fixtures::writeAll(t.file(QStringLiteral("notes.mov")), "no movie at all");
         },
         [](T &t) { EXPECT_TRUE(replaceClipPanel(t.state, t.state.project().tracks[0].clips[0].id)); },
         [](T &t) { t.type(t.file(QStringLiteral("notes.mov"))); },
         [](T &t) { t.saysSomethingAndKeepsTheProject(); }},
        {"replaceWithAFileGoneAfterThePanel",
         [](T &t) {
             t.openMovieClip();
             t.movie(QStringLiteral("landscape.mp4"));
         },
         [](T &t) { EXPECT_TRUE(replaceClipPanel(t.state, t.state.project().tracks[0].clips[0].id)); },
         [](T &t) { t.chooseGone(QStringLiteral("landscape.mp4")); },
         [](T &t) { t.saysFirst(QStringLiteral("Could not open landscape.mp4: ")); }},
        {"openProjectOpensTheChosenDocument",
         [](T &t) { t.projectDocument(QStringLiteral("Trip.vsl"), QStringLiteral("Trip track")); },
         openProject, [](T &t) { t.choose({QStringLiteral("Trip.vsl")}); },
         [](T &t) {
             // No workspace is attached in this row, so the document is opened where it lies and
             // projectURL is the chosen file.
             t.waitFor([&] { return t.state.projectURL().has_value(); }, "the document opened");
             EXPECT_EQ(t.state.projectURL(), QUrl::fromLocalFile(t.file(QStringLiteral("Trip.vsl"))));
             ASSERT_EQ(t.state.project().tracks.size(), 1);
             EXPECT_EQ(t.state.project().tracks[0].name, QStringLiteral("Trip track"));
         }},
        {"openProjectCancelled", [](T &t) { t.openVideoTrack(); }, openProject, [](T &t) { t.cancelPanel(); },
         [](T &t) {
             t.unchanged();
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"openProjectOfAFileThatIsNoProject",
         [](T &t) {
             t.openVideoTrack();
             fixtures::writeAll(t.file(QStringLiteral("Broken.vsl")), "{ not a project");
         },
         openProject, [](T &t) { t.choose({QStringLiteral("Broken.vsl")}); },
         [](T &t) {
             t.saysSomethingAndKeepsTheProject();
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"unsavedChangesCancelledKeepsThemAndAsksNoMore", dirtyProject, openProject,
         [](T &t) { t.press(QStringLiteral("Cancel")); },
         [](T &t) {
             t.unchanged();
             EXPECT_TRUE(t.state.isDirty());
             // After Cancel the command must end instead of going on to its file panel, so no
             // visible panel may be left among the top-level windows.
             for (QWidget *window : QApplication::topLevelWidgets())
                 EXPECT_FALSE(qobject_cast<QFileDialog *>(window) && window->isVisible()) << "a panel opened";
         }},
        {"unsavedChangesDiscardedGoOnToThePanel", dirtyProject, openProject,
         [](T &t) {
             t.press(QStringLiteral("Don’t Save"));
             t.cancelPanel();
         },
         [](T &t) {
             t.settle();
             // Discarding only allows the command to go on. As the panel is then cancelled, no
             // other document replaces the project, and the edited one is still open.
             EXPECT_EQ(t.state.project(), t.before);
             EXPECT_TRUE(t.filesIn({}).isEmpty()) << "nothing saved";
         }},
        {"unsavedChangesSavedThroughTheSavePanelFirst", dirtyProject, openProject,
         [](T &t) {
             // Three dialogs in a row: the alert, the save panel for a project that has no file
             // yet, and the open panel the command was started for. Cancelling the last one must
             // not undo the save.
             t.press(QStringLiteral("Save"));
             t.type(t.file(QStringLiteral("Kept")));
             t.cancelPanel();
         },
         [](T &t) {
             EXPECT_TRUE(t.exists(QStringLiteral("Kept.vsl")));
             EXPECT_FALSE(t.state.isDirty());
             EXPECT_EQ(t.state.projectURL(), QUrl::fromLocalFile(t.file(QStringLiteral("Kept.vsl"))));
         }},
        {"saveAsWritesTheTypedNameWithItsExtension", [](T &t) { t.openVideoTrack(); }, saveAs,
         [](T &t) { t.type(t.file(QStringLiteral("Holiday"))); },
         [](T &t) {
             t.waitFor([&] { return t.exists(QStringLiteral("Holiday.vsl")); }, "the document");
             const Result<ProjectDocument> read
                 = ProjectDocument::read(fixtures::readAll(t.file(QStringLiteral("Holiday.vsl"))));
             // The document is read through the result below, so the check ends here if the file
             // does not parse.
             ASSERT_TRUE(read);
             EXPECT_EQ(read->project.tracks.size(), 1);
             EXPECT_EQ(t.state.projectURL(), QUrl::fromLocalFile(t.file(QStringLiteral("Holiday.vsl"))));
         }},
        {"saveAsCancelled", [](T &t) { t.openVideoTrack(); }, saveAs, [](T &t) { t.cancelPanel(); },
         [](T &t) {
             t.unchanged();
             EXPECT_TRUE(t.filesIn({}).isEmpty());
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"saveAsIntoAFolderThatIsGone", [](T &t) { t.openVideoTrack(); }, saveAs,
         [](T &t) { t.type(t.file(QStringLiteral("Gone/Holiday.vsl"))); },
         [](T &t) {
             t.saysSomethingAndKeepsTheProject();
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"saveAsOntoAReadOnlyDisk",
         [](T &t) {
             t.openVideoTrack();
             t.readOnlyDisk();
         },
         saveAs, [](T &t) { t.type(t.file(QStringLiteral("Disk/Holiday"))); },
         [](T &t) {
             // The path was typed without an ending, yet the message says Holiday.vsl: the
             // extension is added before the write is tried.
             t.saysFirst(QStringLiteral("Could not write Holiday.vsl: "));
             EXPECT_EQ(t.onDisk(), QStringList());
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"saveAsOntoAFullDiskKeepsTheOldFile",
         [](T &t) {
             t.openVideoTrack();
             // The file on the full disk has the name that will be typed, so the panel asks about
             // replacing it; typeOver() agrees.
             t.fullDisk(QStringLiteral("Holiday.vsl"));
         },
         saveAs, [](T &t) { t.typeOver(t.file(QStringLiteral("Disk/Holiday.vsl"))); },
         [](T &t) {
             t.saysFirst(QStringLiteral("Could not write Holiday.vsl: "));
             t.diskKeeps(QStringLiteral("Holiday.vsl"));
             // The project must not take the address of a file it failed to write, or it would
             // look saved there.
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"saveAsIntoAMediaFolderIsRefused",
         [](T &t) {
             t.attachWorkspaceWithMedia();
             t.openVideoTrack();
         },
         saveAs, [](T &t) { t.type(t.file(QStringLiteral("Footage/Holiday"))); },
         [](T &t) {
             t.refusesMediaFolder(QStringLiteral("Footage"));
             EXPECT_EQ(t.state.projectURL(), std::nullopt);
         }},
        {"exportWritesTheMovieUnderTheTypedName", arrangeMovie, exportVideo,
         [](T &t) { t.type(t.file(QStringLiteral("Trip"))); },
         [](T &t) {
             // Waits for the export to be reported and not for the file to appear, since a movie
             // could exist before it is complete.
             t.waitFor([&] { return exportState(t.state).lastExport().has_value(); }, "the export");
             EXPECT_EQ(exportState(t.state).lastExport(),
                       QUrl::fromLocalFile(t.file(QStringLiteral("Trip.mp4"))));
             EXPECT_GT(QFileInfo(t.file(QStringLiteral("Trip.mp4"))).size(), 0);
         }},
        {"exportCancelled", arrangeMovie, exportVideo, [](T &t) { t.cancelPanel(); },
         [](T &t) {
             t.unchanged();
             EXPECT_TRUE(t.filesIn({}).isEmpty());
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"exportIntoAFolderThatIsGone", arrangeMovie, exportVideo,
         [](T &t) { t.type(t.file(QStringLiteral("Gone/Trip.mp4"))); },
         [](T &t) {
             t.saysSomethingAndKeepsTheProject();
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"exportOntoAReadOnlyDisk",
         [](T &t) {
             t.openMovieClip();
             // Prepared before the disk is mounted; if the mount is refused, the row is skipped
             // with the export never confirmed.
             EXPECT_TRUE(exportPanel(t.state));
             t.readOnlyDisk();
         },
         exportVideo, [](T &t) { t.type(t.file(QStringLiteral("Disk/Trip"))); },
         [](T &t) {
             // Here the message names the folder, while on a full disk it names the file. The
             // system's reason lies between this start and the closing advice checked next.
             t.saysFirst(
                 QStringLiteral("Could not write to the folder “%1”: ").arg(t.file(QStringLiteral("Disk"))));
             EXPECT_TRUE(t.state.errorMessage().value_or(QString()).endsWith(
                 QStringLiteral(". Choose another folder.")));
             EXPECT_EQ(t.onDisk(), QStringList());
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"exportOntoAFullDiskKeepsTheOldFile",
         [](T &t) {
             t.openMovieClip();
             EXPECT_TRUE(exportPanel(t.state));
             t.fullDisk(QStringLiteral("Trip.mp4"));
         },
         exportVideo, [](T &t) { t.typeOver(t.file(QStringLiteral("Disk/Trip.mp4"))); },
         [](T &t) {
             t.saysFirst(QStringLiteral("Could not write Trip.mp4: "));
             t.diskKeeps(QStringLiteral("Trip.mp4"));
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"exportIntoTheProjectsOwnMediaFolderIsRefused",
         [](T &t) {
             t.attachWorkspaceWithMedia();
             t.openMovieClip();
             t.placeInWorkspace();
             EXPECT_TRUE(exportPanel(t.state));
         },
         exportVideo, [](T &t) { t.type(t.file(QStringLiteral("Work/projects/Trip/media/Trip.mp4"))); },
         [](T &t) {
             t.refusesMediaFolder(QStringLiteral("Work/projects/Trip/media"));
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"exportSelectedClipWritesItsSound",
         [](T &t) {
             const MediaAsset tone = t.imported(fixtures::media(QStringLiteral("tone.m4a")));
             const Clip voice = make::clip(tone.id, 0, 1.5);
             t.open(make::project({make::track(TrackKind::audio, QStringLiteral("Sound"), {voice})}, {tone}));
             // exportSelectedClip works on the selection, so the clip is selected after the
             // project is open and before the call.
             t.state.select(voice.id);
             exportSelectedClip(t.state);
         },
         exportVideo, [](T &t) { t.type(t.file(QStringLiteral("voice"))); },
         [](T &t) {
             t.waitFor([&] { return exportState(t.state).lastExport().has_value(); }, "the export");
             // Only “voice” was typed: a clip on an audio track is exported as sound and gets the
             // ending .m4a, where the whole project got .mp4.
             EXPECT_GT(QFileInfo(t.file(QStringLiteral("voice.m4a"))).size(), 0);
         }},
        {"exportSelectedClipIntoAMediaFolderIsRefused",
         [](T &t) {
             t.attachWorkspaceWithMedia();
             const MediaAsset tone = t.imported(fixtures::media(QStringLiteral("tone.m4a")));
             const Clip voice = make::clip(tone.id, 0, 1.5);
             t.open(make::project({make::track(TrackKind::audio, QStringLiteral("Sound"), {voice})}, {tone}));
             t.state.select(voice.id);
             exportSelectedClip(t.state);
         },
         exportVideo, [](T &t) { t.type(t.file(QStringLiteral("Footage/voice"))); },
         [](T &t) {
             t.refusesMediaFolder(QStringLiteral("Footage"));
             EXPECT_EQ(exportState(t.state).lastExport(), std::nullopt);
         }},
        {"mediaFileExportCopiesToTheTypedPath", [](T &t) { t.openMovieClip(); }, exportMediaFile,
         [](T &t) { t.type(QDir(t.folder(QStringLiteral("out"))).filePath(QStringLiteral("copy.mp4"))); },
         [](T &t) {
             t.waitFor([&] { return t.exists(QStringLiteral("out/copy.mp4")); }, "the copy");
             // Equal bytes show that the media is copied as it is and not encoded again.
             EXPECT_EQ(fixtures::readAll(t.file(QStringLiteral("out/copy.mp4"))),
                       fixtures::readAll(fixtures::media(QStringLiteral("portrait.mp4"))));
         }},
        {"mediaFileExportCancelled", [](T &t) { t.openMovieClip(); }, exportMediaFile,
         [](T &t) { t.cancelPanel(); },
         [](T &t) {
             t.unchanged();
             EXPECT_TRUE(t.filesIn({}).isEmpty());
         }},
        {"mediaFileExportOntoAReadOnlyDisk",
         [](T &t) {
             t.openMovieClip();
             t.readOnlyDisk();
         },
         exportMediaFile, [](T &t) { t.type(t.file(QStringLiteral("Disk/copy.mp4"))); },
         [](T &t) {
             // The message names the project's media, portrait.mp4, and not the typed target
             // copy.mp4.
             t.saysFirst(QStringLiteral("Could not export portrait.mp4: "));
             EXPECT_EQ(t.onDisk(), QStringList());
         }},
        {"mediaFileExportOntoAFullDiskKeepsTheOldFile",
         [](T &t) {
             t.openMovieClip();
             t.fullDisk(QStringLiteral("copy.mp4"));
         },
         exportMediaFile, [](T &t) { t.typeOver(t.file(QStringLiteral("Disk/copy.mp4"))); },
         [](T &t) {
             t.saysFirst(QStringLiteral("Could not export portrait.mp4: "));
             t.diskKeeps(QStringLiteral("copy.mp4"));
         }},
        {"mediaFileExportIntoAMediaFolderIsRefused",
         [](T &t) {
             t.attachWorkspaceWithMedia();
             t.openMovieClip();
         },
         exportMediaFile, [](T &t) { t.type(t.file(QStringLiteral("Footage/copy.mp4"))); },
         [](T &t) { t.refusesMediaFolder(QStringLiteral("Footage")); }},
        {"mediaFilesExportIntoTheChosenFolder",
         [](T &t) {
             t.openMovieClip();
             t.folder(QStringLiteral("out"));
         },
         exportAllMedia, [](T &t) { t.choose({QStringLiteral("out")}); },
         [](T &t) { t.waitFor([&] { return t.exists(QStringLiteral("out/portrait.mp4")); }, "the copy"); }},
        {"mediaFilesExportOntoAFullDiskKeepWhatWasThere",
         [](T &t) {
             t.openMovieClip();
             // Exporting several files writes each under its own name, so the old file is named
             // like the project's one asset to make the two meet.
             t.fullDisk(QStringLiteral("portrait.mp4"));
         },
         exportAllMedia, [](T &t) { t.choose({QStringLiteral("Disk")}); },
         [](T &t) {
             t.saysFirst(QStringLiteral("Could not export portrait.mp4: "));
             t.diskKeeps(QStringLiteral("portrait.mp4"));
         }},
        {"mediaFilesExportIntoTheProjectsOwnMediaFolderIsRefused",
         [](T &t) {
             t.attachWorkspaceWithMedia();
             t.openMovieClip();
             t.placeInWorkspace();
         },
         exportAllMedia,
         [](T &t) { t.choose({QStringLiteral("media")}, t.file(QStringLiteral("Work/projects/Trip"))); },
         [](T &t) { t.refusesMediaFolder(QStringLiteral("Work/projects/Trip/media")); }},
        {"renameTakesTheTypedName", arrangeGrid, renameAlpha, [](T &t) { t.say(QStringLiteral("Gamma")); },
         [](T &t) {
             t.waitFor([&] { return QFileInfo::exists(t.workspaceProject(QStringLiteral("Gamma"))); },
                       "renamed");
             // The rename moves the project's folder: Gamma/project.json appears and
             // Alpha/project.json is gone, so no second copy remains.
             EXPECT_FALSE(QFileInfo::exists(t.workspaceProject(QStringLiteral("Alpha"))));
         }},
        {"renameToANameThatExists", arrangeGrid, renameAlpha, [](T &t) { t.say(QStringLiteral("beta")); },
         [](T &t) {
             t.saysSomething();
             // Typing beta collides with the existing Beta, so names are compared without regard
             // to case. The message repeats the name as typed.
             EXPECT_EQ(t.state.errorMessage(), QStringLiteral("There is already a project called beta."));
             EXPECT_TRUE(QFileInfo::exists(t.workspaceProject(QStringLiteral("Alpha"))));
         }},
        {"renameCancelled", arrangeGrid, renameAlpha, [](T &t) { t.cancelPrompt(); }, alphaStays},
        {"addMediaFolderTakesSeveralFolders",
         [](T &t) {
             t.attachWorkspace();
             t.folder(QStringLiteral("Footage"));
             t.folder(QStringLiteral("Music"));
         },
         addMediaFolders, [](T &t) { t.choose({QStringLiteral("Footage"), QStringLiteral("Music")}); },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).mediaFolders().size() == 2; },
                       "two media folders");
             QStringList names;
             // cleanPath removes a trailing slash, without which fileName() would be empty:
             // “Footage/” has nothing after its last slash.
             for (const QUrl &folder : workspaceState(t.state).mediaFolders())
                 names << QFileInfo(QDir::cleanPath(folder.toLocalFile())).fileName();
             // Sorted so that the check does not depend on the order in which the folders were
             // added.
             names.sort();
             EXPECT_EQ(names, (QStringList {QStringLiteral("Footage"), QStringLiteral("Music")}));
         }},
        {"addMediaFolderCancelled", [](T &t) { t.attachWorkspace(); }, addMediaFolders,
         [](T &t) { t.cancelPanel(); },
         [](T &t) { EXPECT_TRUE(workspaceState(t.state).mediaFolders().isEmpty()); }},
        {"removeAUsedMediaFolderWhenTheAlertSaysSo", arrangeUsedFolder, removeFootage,
         [](T &t) { t.press(QStringLiteral("Remove Anyway")); },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).mediaFolders().isEmpty(); },
                       "the folder removed");
         }},
        {"removeAUsedMediaFolderCancelled", arrangeUsedFolder, removeFootage,
         [](T &t) { t.press(QStringLiteral("Cancel")); },
         [](T &t) {
             EXPECT_EQ(workspaceState(t.state).mediaFolders().size(), 1);
             // Checks the disk as well as the list: the media inside the folder is still there.
             EXPECT_TRUE(t.exists(QStringLiteral("Footage/clip.mp4")));
         }},
        {"openExistingOpensTheChosenWorkspace", [](T &t) { t.workspaceFolder(QStringLiteral("Work")); },
         openExisting, [](T &t) { t.choose({QStringLiteral("Work")}); },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).workspaceURL().has_value(); }, "the workspace");
             EXPECT_EQ(QDir::cleanPath(workspaceState(t.state).workspaceURL()->toLocalFile()),
                       t.file(QStringLiteral("Work")));
         }},
        {"openExistingOfAPlainFolderAsksAndCancelLeavesIt", [](T &t) { t.folder(QStringLiteral("Footage")); },
         openExisting,
         [](T &t) {
             // The panel alone does not settle it: the chosen folder has no marker, so an alert
             // follows and needs its own answer.
             t.choose({QStringLiteral("Footage")});
             t.press(QStringLiteral("Cancel"));
         },
         [](T &t) {
             EXPECT_EQ(workspaceState(t.state).workspaceURL(), std::nullopt);
             // No marker may be left after the cancel, or the folder would count as a workspace
             // the next time it is chosen.
             EXPECT_FALSE(t.exists(QStringLiteral("Footage/") + Workspace::markerName));
         }},
        {"openExistingOfAPlainFolderMakesItAWorkspaceWhenAsked",
         [](T &t) { t.folder(QStringLiteral("Footage")); }, openExisting,
         [](T &t) {
             t.choose({QStringLiteral("Footage")});
             t.press(QStringLiteral("Create Workspace"));
         },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).workspaceURL().has_value(); }, "the workspace");
             EXPECT_TRUE(t.exists(QStringLiteral("Footage/") + Workspace::markerName));
         }},
        {"openExistingFromTheNewWorkspaceSheet", [](T &t) { t.workspaceFolder(QStringLiteral("Work")); },
         [](T &t) { QTest::mouseClick(t.sheet().openExistingLink(), Qt::LeftButton); },
         [](T &t) { t.choose({QStringLiteral("Work")}); },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).workspaceURL().has_value(); }, "the workspace");
         }},
        {"locateOpensTheFolderWhereItIsNow", [](T &t) { t.workspaceFolder(QStringLiteral("Moved")); },
         [](T &t) {
             // The folder Gone is never made, so the recent entry points nowhere and the panel
             // asks where the workspace is now.
             Async::detach(
                 locateRecentWorkspace(t.state, QUrl::fromLocalFile(t.file(QStringLiteral("Gone")))));
         },
         [](T &t) { t.choose({QStringLiteral("Moved")}); },
         [](T &t) {
             t.waitFor([&] { return workspaceState(t.state).workspaceURL().has_value(); }, "the workspace");
             EXPECT_EQ(QDir::cleanPath(workspaceState(t.state).workspaceURL()->toLocalFile()),
                       t.file(QStringLiteral("Moved")));
         }},
        {"locateCancelled", nothing,
         [](T &t) {
             Async::detach(
                 locateRecentWorkspace(t.state, QUrl::fromLocalFile(t.file(QStringLiteral("Gone")))));
         },
         [](T &t) { t.cancelPanel(); },
         [](T &t) { EXPECT_EQ(workspaceState(t.state).workspaceURL(), std::nullopt); }},
        {"locateAFolderGoneAfterThePanel", [](T &t) { t.workspaceFolder(QStringLiteral("Moved")); },
         [](T &t) {
             Async::detach(
                 locateRecentWorkspace(t.state, QUrl::fromLocalFile(t.file(QStringLiteral("Gone")))));
         },
         [](T &t) { t.chooseGone(QStringLiteral("Moved")); },
         [](T &t) {
             t.saysFirst(QStringLiteral("Couldn't find \"Moved\"."));
             EXPECT_EQ(workspaceState(t.state).workspaceURL(), std::nullopt);
             // The failed attempt must not create the missing folder again under the old name.
             EXPECT_FALSE(t.exists(QStringLiteral("Moved")));
         }},
        {"changeTakesTheChosenParentFolder", [](T &t) { t.folder(QStringLiteral("Elsewhere")); },
         [](T &t) { QTest::mouseClick(t.sheet().changeButton(), Qt::LeftButton); },
         [](T &t) { t.choose({QStringLiteral("Elsewhere")}); },
         [](T &t) {
             t.waitFor(
                 [&] {
                     // Only the end of the path is compared, as the chosen folder is all that
                     // matters here.
                     return t.shownSheet().parentFolder().toLocalFile().endsWith(QStringLiteral("Elsewhere"));
                 },
                 "the new parent");
         }},
        {"changeCancelled", nothing,
         [](T &t) { QTest::mouseClick(t.sheet().changeButton(), Qt::LeftButton); },
         [](T &t) { t.cancelPanel(); },
         [](T &t) { EXPECT_FALSE(t.shownSheet().parentFolder().toLocalFile().startsWith(t.files.path())); }},
        {"importTemplateAddsItsPlanToTheOpenProject", arrangeTemplate, importTemplate,
         [](T &t) { t.choose({QStringLiteral("plan.json")}); },
         [](T &t) {
             // Four clips come from the template: two video slots, one music bed and one text, 2 +
             // 1 + 1. The track that was open beforehand held none.
             t.waitFor([&] { return t.state.project().allClips().size() == 4; }, "the template's clips");
         }},
        {"importTemplateCancelled", arrangeTemplate, importTemplate, [](T &t) { t.cancelPanel(); },
         [](T &t) { t.unchanged(); }},
        {"importTemplateOfAFileThatIsNoTemplate",
         [](T &t) {
             t.openVideoTrack();
             // Valid JSON, but a list and not an object, so parsing succeeds and the refusal has
             // to come from checking the shape.
             fixtures::writeAll(t.file(QStringLiteral("plan.json")), "[1, 2]");
         },
         importTemplate, [](T &t) { t.choose({QStringLiteral("plan.json")}); },
         [](T &t) { t.saysSomethingAndKeepsTheProject(); }},
        {"importProjectFileCopiesItIntoTheWorkspace",
         [](T &t) {
             // The attached workspace changes what the open command does with a chosen document:
             // it is copied in as a project of the workspace.
             t.attachWorkspace();
             t.projectDocument(QStringLiteral("Launch.vsl"), QStringLiteral("Launch track"));
         },
         openProject, [](T &t) { t.choose({QStringLiteral("Launch.vsl")}); },
         [](T &t) {
             t.waitFor([&] { return QFileInfo::exists(t.workspaceProject(QStringLiteral("Launch"))); },
                       "the copy");
             EXPECT_TRUE(t.exists(QStringLiteral("Launch.vsl"))) << "the original stays";
         }},
        {"importProjectFileOfAFileThatIsNoProject",
         [](T &t) {
             t.attachWorkspace();
             fixtures::writeAll(t.file(QStringLiteral("Launch.vsl")), "{ not a project");
         },
         openProject, [](T &t) { t.choose({QStringLiteral("Launch.vsl")}); },
         [](T &t) {
             t.saysSomething();
             // Looks for the folder and not just its project.json, so an empty project folder left
             // by the failed import would be noticed.
             EXPECT_FALSE(QFileInfo::exists(t.file(QStringLiteral("Work/projects/Launch"))));
         }},
        {"saveAsFavoriteStoresTheTypedName", arrangeText, saveFavorite,
         [](T &t) { t.say(QStringLiteral("Headline")); },
         [](T &t) { t.waitFor([&] { return t.hasFavorite(QStringLiteral("Headline")); }, "the favourite"); }},
        {"saveAsFavoriteCancelled", arrangeText, saveFavorite, [](T &t) { t.cancelPrompt(); },
         [](T &t) {
             t.unchanged();
             // Favourites are kept in the style store and not in the project, so unchanged() would
             // not see an added one.
             EXPECT_EQ(textStyles(t.state).styles().size(), t.favoritesBefore);
         }},
    };
}

// The function at the end names each test after its row in place of a running number, so a single
// row can be picked by name and keeps that name when rows are added.
INSTANTIATE_TEST_SUITE_P(EveryCaller, Callers, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<CallerCase> &info) { return info.param.name; });

} // namespace
