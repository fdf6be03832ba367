// The project window's Video sheet over a real workspace in the test's home: naming the video,
// its workspace and media folders, and its media files with their open, reveal, export and drag.
#include "workspace/widgets/media/WorkspaceSheet.h"
#include "WelcomeFixture.h"
#include "editor/files/ProjectFiles.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/media/MediaFolderCommands.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/projects/ProjectRenaming.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/media/FolderPanelRow.h"
#include "workspace/widgets/media/LibraryFolderPanelRow.h"
#include "workspace/widgets/media/MediaFileDelegate.h"
#include "workspace/widgets/media/MediaFileList.h"
#include "workspace/widgets/media/MediaFileModel.h"

#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

// Drives a WorkspaceSheet through its own controls and checks the result on disk, in the workspace
// state and in the lists of opened and revealed paths. SetUp attaches the workspace first, so
// create() has somewhere to put a project and addMedia() a project to extend. open() then shows a
// sheet over the same `state`, and later changes made through that state are expected to reach the
// sheet. The desktop callbacks only append to `opened` and `revealed`, so a test can compare exact
// paths.
struct WorkspaceSheetTest : WelcomeTest
{
    // Set while the fixture is constructed, which comes before SetUp, so the path is ready when
    // the workspace is attached.
    QString workspace = folder(QStringLiteral("Trips"));
    QStringList opened;
    QStringList revealed;
    // Declared last so that it is destroyed first: its callbacks write to the two lists above,
    // which must outlive it.
    std::unique_ptr<WorkspaceSheet> sheet;

    // A failed assertion here keeps the test body from running, so no test works without its
    // workspace.
    void SetUp() override { ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(workspace), false)); }

    QString project(const QString &name) const { return workspace + QStringLiteral("/projects/") + name; }
    // A failed assertion returns only from this helper; the calling test carries on and fails at
    // its later checks.
    void create(const QString &name) { ASSERT_TRUE(*fixtures::await(WorkspaceProject::create(state, name))); }
    // A file of the open project: written where it lies and known to the project.
    MediaAsset addMedia(const QString &path, MediaKind kind = MediaKind::video)
    {
        // QFile creates the file but not its folders, and a path such as
        // projects/Trip/media/clip.mov may be the first in its folder.
        QDir().mkpath(QFileInfo(path).path());
        QFile written(path);
        EXPECT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("media");
        written.close();
        MediaAsset asset = make::asset(kind, 5, QFileInfo(path).fileName());
        asset.url = asset.playbackURL = QUrl::fromLocalFile(path);
        // The edit is made on a copy and committed whole, so a sheet that is already open sees one
        // change with the asset in it.
        Project next = state.project();
        next.assets.insert(asset.id, asset);
        state.commitEdit(next, QStringLiteral("Import"), std::nullopt, false);
        return asset;
    }
    // A second call in one test builds the new sheet before the old one is destroyed. References
    // and pointers taken from the earlier sheet are invalid afterwards.
    WorkspaceSheet &open()
    {
        sheet = std::make_unique<WorkspaceSheet>(
            state, nullptr,
            WorkspaceSheet::Desktop {[this](const QString &path) { opened << path; },
                                     [this](const QString &path) { revealed << path; }});
        sheet->show();
        // The tests read visibility, focus and row geometry, which need a window that is really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return *sheet;
    }
    // An empty string stands for no error, so a failed comparison prints the message itself.
    QString error() const { return state.errorMessage().value_or(QString()); }
};

TEST_F(WorkspaceSheetTest, theNameEnablesResetAndRenameAsTypedAndRenamingMovesTheFolder)
{
    create(QStringLiteral("Trip"));
    WorkspaceSheet &shown = open();
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Trip"));
    EXPECT_EQ(shown.nameNote(), QStringLiteral("Renaming moves the video's folder in the workspace."));
    // Reset goes by the text exactly as typed, Rename by the name it would give. " Trip " differs
    // from "Trip" as text, so Reset is on, but without its outer spaces it is the same name, so
    // Rename stays off. Three spaces leave no name at all, with the same result.
    const struct
    {
        const char *typed;
        bool reset;
        bool rename;
    } rows[] = {
        {"Trip", false, false},
        {"Trip 2", true, true},
        {" Trip ", true, false},
        {"   ", true, false},
    };
    for (const auto &row : rows) {
        shown.nameField()->setText(QString::fromLatin1(row.typed));
        EXPECT_EQ(shown.resetButton()->isEnabled(), row.reset) << row.typed;
        EXPECT_EQ(shown.renameButton()->isEnabled(), row.rename) << row.typed;
    }
    shown.resetButton()->click();
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Trip"));

    shown.nameField()->setText(QStringLiteral("Trip 2"));
    shown.renameButton()->click();
    // Both halves are needed: project.json in the new folder shows that the contents arrived, and
    // the missing old folder shows a move and not a copy. Nothing waits here, so the rename has to
    // be finished when click() returns.
    EXPECT_TRUE(QFileInfo(project(QStringLiteral("Trip 2")) + QStringLiteral("/project.json")).isFile());
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Trip"))));
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Trip 2"));
    EXPECT_FALSE(shown.resetButton()->isEnabled());
    EXPECT_FALSE(shown.renameButton()->isEnabled());
}

TEST_F(WorkspaceSheetTest, returnInTheFieldRenamesOnlyAndReturnElsewhereIsDoneWhileEscapeKeepsTheSheet)
{
    create(QStringLiteral("Trip"));
    // The sheet is built directly by the test, so the flag that marks the panel as open is set by
    // hand; the checks below watch who clears it.
    workspaceState(state).workspacePanel.set(true);
    WorkspaceSheet &shown = open();
    shown.nameField()->setFocus();
    shown.nameField()->setText(QStringLiteral("Road"));
    QTest::keyClick(shown.nameField(), Qt::Key_Return);
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("Road"))));
    // The flag is still set, so Return was used up by the rename and did not also count as Done.
    EXPECT_TRUE(workspaceState(state).workspacePanel());
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_TRUE(workspaceState(state).workspacePanel());
    EXPECT_TRUE(shown.isVisible());
    // The focus has to leave the name field first, since Return there means rename.
    shown.doneButton()->setFocus();
    QTest::keyClick(shown.doneButton(), Qt::Key_Return);
    EXPECT_FALSE(workspaceState(state).workspacePanel());
}

TEST_F(WorkspaceSheetTest, aRenameThatChangesNothingOrIsRefusedLeavesTheFolderAndTheTypedName)
{
    create(QStringLiteral("Beach"));
    // Created second, so this is the open project; "Beach" only exists to be collided with.
    create(QStringLiteral("A-B"));
    WorkspaceSheet &shown = open();
    // A slash cannot be part of a folder name, and "A/B" comes out as "A-B", the folder the
    // project already has. Rename is enabled because the text differs, yet the call changes
    // nothing and reports no error.
    shown.nameField()->setText(QStringLiteral("A/B"));
    EXPECT_TRUE(shown.renameButton()->isEnabled());
    shown.rename();
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("A-B"))));
    EXPECT_FALSE(state.errorMessage());

    shown.nameField()->setText(QStringLiteral("Beach"));
    shown.rename();
    EXPECT_EQ(error(), QStringLiteral("There is already a project called Beach."));
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("A-B"))));
    // The refused name stays in the field, so the user can correct it instead of typing it again.
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Beach"));

    // Returns a copy of the entry, which stays valid when the rename below changes the list of
    // projects.
    const std::optional<Workspace::Entry> entry = [&]() -> std::optional<Workspace::Entry> {
        for (const Workspace::Entry &listed : workspaceState(state).workspaceProjects())
            if (listed.folder.fileName() == QStringLiteral("A-B"))
                return listed;
        return std::nullopt;
    }();
    ASSERT_TRUE(entry);
    // Renames past the sheet while its field still holds the refused "Beach"; the new name
    // replaces that leftover text.
    ASSERT_TRUE(*renameProject(state, *entry, QStringLiteral("Renamed Elsewhere")));
    EXPECT_EQ(shown.nameField()->text(), QStringLiteral("Renamed Elsewhere")) << "the field follows the name";
}

TEST_F(WorkspaceSheetTest, looseDocumentsAndUntitledProjectsCannotBeNamedHere)
{
    // The first pass has no project created, so the name is "Untitled". The second writes the
    // document to a folder outside the workspace and takes its name from Cut.vsl. The order
    // matters, because after the write the state is no longer untitled.
    for (const bool loose : {false, true}) {
        if (loose)
            ASSERT_TRUE(write(
                state, QUrl::fromLocalFile(folder(QStringLiteral("Loose")) + QStringLiteral("/Cut.vsl"))));
        WorkspaceSheet &shown = open();
        EXPECT_EQ(shown.nameField()->text(), loose ? QStringLiteral("Cut") : QStringLiteral("Untitled"));
        EXPECT_FALSE(shown.nameField()->isEnabled());
        EXPECT_FALSE(shown.resetButton()->isEnabled());
        EXPECT_FALSE(shown.renameButton()->isEnabled());
        EXPECT_EQ(shown.nameNote(), QStringLiteral("Save the project into a workspace to name it here."));
    }
}

TEST_F(WorkspaceSheetTest, theWorkspaceAndItsMediaFoldersPresentMissingLibrariesAndStopped)
{
    WorkspaceSheet &shown = open();
    EXPECT_EQ(shown.workspaceName(), QStringLiteral("Trips"));
    EXPECT_EQ(shown.workspacePath(), QStringLiteral("~/Videos/Trips"));
    EXPECT_EQ(shown.foldersNote(), QStringLiteral("None yet."));

    const QString shoot = folder(QStringLiteral("Shoot"));
    const QString gone = folder(QStringLiteral("Gone"));
    const QString library = folder(QStringLiteral("Clips Library"));
    // An empty file is enough: the presence of library.db makes the folder a library here, not its
    // contents.
    QFile database(library + QStringLiteral("/library.db"));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    for (const QString &path : {shoot, gone, library})
        EXPECT_TRUE(addMediaFolder(state, QUrl::fromLocalFile(path)));
    // Removed only after it was added, so the workspace still lists it and the row has to show it
    // as missing.
    QDir(gone).removeRecursively();
    // The folder was deleted behind the state's back, so the sheet is told to look at the disk
    // again.
    shown.redraw();
    EXPECT_TRUE(shown.foldersNote().isEmpty());
    // This list holds a widget for each of the three folders in the order they were added, while
    // folderRows() below leaves out the library. So Gone is rows[1], and the library is
    // widgets[2].
    const QList<QWidget *> widgets = shown.folderRowWidgets();
    ASSERT_EQ(widgets.size(), 3);
    const QList<FolderPanelRow *> rows = shown.folderRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0]->isMissing());
    EXPECT_EQ(rows[0]->detail(), QStringLiteral("~/Videos/Shoot"));
    EXPECT_TRUE(rows[1]->isMissing());
    EXPECT_EQ(rows[1]->detail(), QStringLiteral("Missing"));
    auto *libraryRow = qobject_cast<LibraryFolderPanelRow *>(widgets[2]);
    ASSERT_TRUE(libraryRow);
    EXPECT_EQ(libraryRow->detail(), QStringLiteral("~/Videos/Clips Library"));
    // This text belongs to a machine without the application that opens libraries, so the test
    // depends on it not being found.
    EXPECT_EQ(libraryRow->openButton()->toolTip(),
              QStringLiteral("Tessaline is not installed; this opens its download page."));

    QFile::remove(library + QStringLiteral("/library.db"));
    shown.redraw();
    EXPECT_EQ(shown.folderRows().size(), 3) << "without library.db the library is a plain folder";

    ASSERT_TRUE(shown.folderRows()[1]->isMissing());
    shown.folderRows()[1]->stopButton()->click();
    // The removal may finish after the click returns, so the test waits for the state to drop from
    // three folders to two before it reads the rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspaceState(state).mediaFolders().size() == 2; }, 60000));
    ASSERT_EQ(shown.folderRows().size(), 2);
    EXPECT_EQ(shown.folderRows().first()->folder(), QUrl::fromLocalFile(shoot));

    // The flag is set directly, without any copying, to show that the sheet's busy state follows
    // it both ways.
    workspaceState(state).consolidating.set(true);
    EXPECT_TRUE(shown.isBusy());
    workspaceState(state).consolidating.set(false);
    EXPECT_FALSE(shown.isBusy());
}

TEST_F(WorkspaceSheetTest, theMediaListIsSortedCountedAndCollapsedAtEveryOpening)
{
    create(QStringLiteral("Trip"));
    EXPECT_EQ(open().mediaNote(), QStringLiteral("No media yet."));
    EXPECT_TRUE(sheet->mediaSummary().isEmpty());
    EXPECT_FALSE(sheet->exportAllButton()->isVisible());

    // Added while the sheet is open, and outside the video's folder, so it counts as a file but
    // not as copied. Alpha.mov below lies in the project's own media folder and makes the count "3
    // files, 1 copied".
    addMedia(folder(QStringLiteral("Shoot")) + QStringLiteral("/beta.mov"));
    EXPECT_EQ(sheet->mediaSummary(), QStringLiteral("1 file, 0 copied into the video"));
    addMedia(project(QStringLiteral("Trip")) + QStringLiteral("/media/Alpha.mov"));
    addMedia(folder(QStringLiteral("Sound")) + QStringLiteral("/gamma.wav"), MediaKind::audio);
    EXPECT_TRUE(sheet->mediaNote().isEmpty());
    EXPECT_EQ(sheet->mediaSummary(), QStringLiteral("3 files, 1 copied into the video"));
    // The files were added as beta, Alpha, gamma, so this order can only come from sorting.
    QStringList names;
    for (const MediaFileRow &row : sheet->mediaList()->files().rows())
        names << row.asset.displayName;
    EXPECT_EQ(
        names,
        (QStringList {QStringLiteral("Alpha.mov"), QStringLiteral("beta.mov"), QStringLiteral("gamma.wav")}));

    EXPECT_FALSE(sheet->isShowingMedia());
    sheet->mediaToggle()->click();
    EXPECT_TRUE(sheet->isShowingMedia());
    // The previous sheet was left expanded; open() replaces it, and the new one does not inherit
    // that.
    EXPECT_FALSE(open().isShowingMedia()) << "a new presentation starts collapsed";
}

TEST_F(WorkspaceSheetTest, aRowOpensRevealsExportsAndDragsOutACopyOfItsFile)
{
    create(QStringLiteral("Trip"));
    const MediaAsset clip = addMedia(project(QStringLiteral("Trip")) + QStringLiteral("/media/clip.mov"));
    MediaAsset gone = addMedia(project(QStringLiteral("Trip")) + QStringLiteral("/media/gone.mov"));
    // Only the file goes; the asset stays in the project and keeps its row, the second after
    // clip.mov.
    QFile::remove(localPath(gone.url));
    WorkspaceSheet &shown = open();
    shown.mediaToggle()->click();
    MediaFileList *list = shown.mediaList();
    // The list starts collapsed and its rows have no height until they are laid out. Clicking
    // before that would aim at an empty rectangle.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list->isVisible() && list->visualRect(list->model()->index(0, 0)).height() > 0; },
        60000));

    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(opened, QStringList {localPath(clip.url)});
    // The export button lies inside the row's rectangle, so this click could also count as opening
    // the row. The check that `opened` still has one entry rules that out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, MediaFileDelegate::exportButton(first).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->asked().isEmpty(); }, 60000));
    const auto *panel = std::get_if<SavePanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileName, QStringLiteral("clip.mov"));
    EXPECT_EQ(opened.size(), 1);

    // The caller owns the menu and the mime data made below, hence the unique pointers.
    std::unique_ptr<QMenu> menu(list->makeMenu(0));
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    EXPECT_EQ(titles,
              (QStringList {QStringLiteral("Open"), QStringLiteral("Reveal in File Manager"),
                            QStringLiteral("Export…")}));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(revealed, QStringList {localPath(clip.url)});

    const MediaFileModel &files = list->files();
    // With copying as the only action, a drop target cannot ask to move the file out of its
    // folder.
    EXPECT_EQ(files.supportedDragActions(), Qt::CopyAction);
    std::unique_ptr<QMimeData> dragged(files.mimeData({files.index(0, 0)}));
    EXPECT_EQ(dragged->urls(), QList<QUrl> {clip.url});
    std::unique_ptr<QMimeData> empty(files.mimeData({files.index(1, 0)}));
    EXPECT_TRUE(empty->urls().isEmpty()) << "a missing file drags out as nothing";
}

} // namespace
