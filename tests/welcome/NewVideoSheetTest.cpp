// The New Video sheet in a real workspace: the canvas it opens on, the name's placeholder, what
// Create makes (blank or from a structure), Return and Escape, the template import, and the
// switch that opens it on the structure list.
#include "workspace/widgets/sheets/NewVideoSheet.h"
#include "WorkspaceLayoutFixture.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/StartCard.h"
#include "workspace/widgets/sheets/TemplateList.h"
#include "workspace/widgets/welcome/WelcomeView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Holds the welcome window for the length of a test and clears the debug switch afterwards. The
// environment belongs to the whole process, so a value left behind would change how the sheet
// opens in later tests.
struct NewVideoSheetTest : WorkspaceLayoutTest
{
    std::unique_ptr<WelcomeView> view;

    ~NewVideoSheetTest() override { qunsetenv("VISTREL_DEBUG_NEW_VIDEO"); }

    // Makes the window on the first call and reuses it afterwards, then raises the flag and
    // returns the sheet the window now shows, or null if there is none. Tests open their workspace
    // first and set the debug switch before calling this.
    NewVideoSheet *openSheet()
    {
        if (!view) {
            view = std::make_unique<WelcomeView>(state, [] { });
            view->show();
        }
        workspaceState(state).newVideoSheet.set(true);
        return qobject_cast<NewVideoSheet *>(view->newVideoSheet());
    }
    // The path of a file in the named project's folder. Waiting for project.json tells that a
    // video was made; template.json tells that it came from a structure.
    QString made(const QString &name, const QString &file = QStringLiteral("project.json")) const
    {
        return QDir(projectFolder(name)).filePath(file);
    }
};

TEST_F(NewVideoSheetTest, opensOnTheWorkspacesCanvasWithTheNameFocused)
{
    openWorkspace(QStringLiteral("Squares"), R"({"canvas": "square"})");
    NewVideoSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->canvas(), AspectPreset::square);
    // Gathers the labels of all checked buttons, so a second checked canvas would fail the
    // comparison as surely as a wrong one.
    QStringList checked;
    for (QPushButton *button : sheet->canvasButtons()) {
        if (button->isChecked())
            checked << button->text();
    }
    EXPECT_EQ(checked, QStringList {"1:1"});
    EXPECT_EQ(sheet->canvasButtons().size(), 4);
    // Asks the sheet for its own focus widget, which Qt keeps even while the window is not the
    // active one.
    EXPECT_EQ(sheet->focusWidget(), sheet->nameField());
    EXPECT_FALSE(sheet->fromTemplate());
    EXPECT_FALSE(sheet->templateList()->isVisible());
    EXPECT_EQ(sheet->nameField()->placeholderText(), QStringLiteral("Untitled"));
}

// The sheet keeps its 520 points whatever it shows; its height follows the template list.
TEST_F(NewVideoSheetTest, theSheetIsFiveHundredTwentyWideBlankOrFromATemplate)
{
    openWorkspace(QStringLiteral("Wide"));
    NewVideoSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Sizes are only worth reading once the window is really up and its layout has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet->window(), 60000));
    EXPECT_EQ(sheet->width(), 520);
    const int blankHeight = sheet->height();
    sheet->templateCard()->click();
    // Qt posts layout work as events, so the new height is there only after they have been
    // handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->width(), 520);
    EXPECT_GT(sheet->height(), blankHeight);
}

TEST_F(NewVideoSheetTest, anEmptyNameFromTheTutorialMakesATutorial)
{
    openWorkspace();
    NewVideoSheet *sheet = openSheet();
    sheet->templateCard()->click();
    EXPECT_TRUE(sheet->templateList()->isVisible());
    EXPECT_EQ(sheet->nameField()->placeholderText(), QStringLiteral("Talking head"));
    // The first structure is chosen from the start, which is why the placeholder already carries
    // its name.
    EXPECT_TRUE(sheet->templateList()->rows().first()->isChecked());
    sheet->templateList()->rows()[1]->click();
    EXPECT_EQ(sheet->nameField()->placeholderText(), QStringLiteral("Tutorial"));

    // The name field is still empty, so the placeholder's text becomes the project's name and its
    // folder.
    sheet->createButton()->click();
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    // The project is made on the next turn, after the sheet has gone.
    EXPECT_FALSE(QFileInfo::exists(made(QStringLiteral("Tutorial"))));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(made(QStringLiteral("Tutorial"), "template.json")); }, 10000));
}

TEST_F(NewVideoSheetTest, blankAfterAStructureMakesABlankVideoAndKeepsTheChoiceForLater)
{
    openWorkspace();
    NewVideoSheet *sheet = openSheet();
    sheet->templateCard()->click();
    // Row 3 is picked because it is not the default: finding it checked later proves that the
    // choice was kept and not reset.
    sheet->templateList()->rows()[3]->click();
    sheet->blankCard()->click();
    EXPECT_FALSE(sheet->templateList()->isVisible());
    sheet->templateCard()->click();
    EXPECT_TRUE(sheet->templateList()->rows()[3]->isChecked());
    sheet->blankCard()->click();
    sheet->nameField()->setText(QStringLiteral("Plain"));
    // Return in the name field does the same as the Create button.
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(made(QStringLiteral("Plain"))); }, 10000));
    // project.json is awaited first and the rest is left to settle, since checking for a missing
    // template.json too early would pass whatever happened.
    settle();
    EXPECT_FALSE(QFileInfo::exists(made(QStringLiteral("Plain"), "template.json")));
}

TEST_F(NewVideoSheetTest, escapeCancelsAndEachSheetStartsAfresh)
{
    openWorkspace();
    NewVideoSheet *sheet = openSheet();
    sheet->nameField()->setText(QStringLiteral("Typed"));
    sheet->templateCard()->click();
    // The key goes to the name field, so Escape has to work while the user is typing.
    QTest::keyClick(sheet->nameField(), Qt::Key_Escape);
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    // Creation happens on a later turn, so only after settling does the absence of the folder mean
    // anything.
    settle();
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Typed"))));

    NewVideoSheet *again = openSheet();
    ASSERT_TRUE(again);
    // Neither the typed name nor the template card carries over into the next sheet.
    EXPECT_TRUE(again->nameField()->text().isEmpty());
    EXPECT_FALSE(again->fromTemplate());
}

TEST_F(NewVideoSheetTest, importingATemplateClosesTheSheetBeforeThePanel)
{
    openWorkspace();
    // Stays without a value until the panel is asked for, then holds the sheet's flag as it was at
    // that moment. One variable therefore shows both whether and in what order things happened.
    std::optional<bool> flagWhenAsked;
    shell.emplace(state);
    shell->onImportTemplatePanel
        = [&](AppState &asked) { flagWhenAsked = workspaceState(asked).newVideoSheet(); };
    NewVideoSheet *sheet = openSheet();
    sheet->importButton()->click();
    EXPECT_FALSE(workspaceState(state).newVideoSheet());
    // The click itself lowers the flag but does not ask for the panel yet.
    EXPECT_FALSE(flagWhenAsked.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return flagWhenAsked.has_value(); }, 60000));
    EXPECT_FALSE(*flagWhenAsked);
    EXPECT_EQ(view->newVideoSheet(), nullptr);
}

TEST_F(NewVideoSheetTest, theSwitchOpensOnTheListOnlyWhenItIsExactlyTemplate)
{
    openWorkspace();
    for (const auto &[value, opensOnList] :
         {std::pair {"template", true}, {"Template", false}, {"", false}}) {
        // Set before the sheet is opened, because its first view depends on it. The match is on
        // the exact text, so a capital T does not count.
        qputenv("VISTREL_DEBUG_NEW_VIDEO", value);
        NewVideoSheet *sheet = openSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->fromTemplate(), opensOnList) << value;
        EXPECT_EQ(sheet->templateList()->isVisible(), opensOnList) << value;
        // Lowering the flag and settling lets this sheet go, so the next round gets a new one that
        // starts from the new value.
        workspaceState(state).newVideoSheet.set(false);
        settle();
    }
}

// A structure's description wraps inside the sheet's width instead of being cut: each row is as tall
// as its description needs, and the long ones take more than one line.
TEST_F(NewVideoSheetTest, everyStructureShowsItsWholeDescription)
{
    openWorkspace();
    qputenv("VISTREL_DEBUG_NEW_VIDEO", "template");
    NewVideoSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    settle();
    QList<int> heights;
    for (QAbstractButton *row : sheet->templateList()->findChildren<QAbstractButton *>()) {
        // heightForWidth gives the height the wrapped text needs at the row's actual width; a
        // smaller row would cut its last line.
        EXPECT_GE(row->height(), row->heightForWidth(row->width())) << row->text().toStdString();
        EXPECT_LE(row->geometry().right(), sheet->templateList()->width()) << row->text().toStdString();
        heights << row->height();
    }
    ASSERT_FALSE(heights.isEmpty());
    // A strict comparison: if all rows had one fixed height, the largest and smallest would be
    // equal and this would fail.
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()),
              *std::min_element(heights.begin(), heights.end()));
}

} // namespace
