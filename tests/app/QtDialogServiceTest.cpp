// The Qt dialogs of the dialog service, driven as a person would: window-modal over their window,
// open while the event loop runs, answered by clicks and keys, and giving the answer back after
// they have closed. The callers' side is DialogCallersTest.cpp.
#include "app/widgets/dialogs/QtDialogService.h"
#include "RealDialogs.h"
#include "app/widgets/dialogs/PanelFilter.h"
#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QAbstractItemView>
#include <QCoroTask>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using namespace realDialogs;

namespace {

// Drives the service from the outside. A test starts a request, which returns a coroutine task at
// once, finds the dialog that has opened, answers it with clicks or keys, and only then awaits the
// task for the result. Awaiting first would leave nobody to answer. The window, the service and
// the temporary folder are made anew for each test, so nothing chosen in one fixture object
// reaches the next through them.
class QtDialogs : public testing::Test
{
protected:
    // Held by pointer so that a test can destroy the window under an open dialog and put another
    // in its place.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The service is given a function, not a pointer, so it sees whichever window the fixture
    // holds when it asks. Capturing a plain pointer would leave it dangling after a test resets
    // the window.
    QtDialogService service {[this] { return window.get(); }};
    QTemporaryDir folder;

    void SetUp() override
    {
        window->resize(1000, 700);
        window->show();
    }

    // Returns the full path. One byte is enough by default, since the panel tests look at names
    // and folders, not at content.
    QString file(const QString &name, const QByteArray &bytes = "x") const
    {
        fixtures::writeAll(folder.filePath(name), bytes);
        return folder.filePath(name);
    }
    QString subfolder(const QString &name) const
    {
        // EXPECT, not ASSERT: the fatal macros return without a value and so do not compile in a
        // function that returns a string.
        EXPECT_TRUE(QDir(folder.path()).mkpath(name));
        return folder.filePath(name);
    }

    // The answers are positions in the button list: 0 for Save, 1 for Don’t Save, 2 for Cancel.
    // The tests that escape or close the window expect the 2 set here as the cancel button.
    static AlertRequest question()
    {
        AlertRequest request;
        request.title = QStringLiteral("Do you want to save the changes?");
        request.message = QStringLiteral("Your changes will be lost if you don’t save them.");
        request.buttons = {QStringLiteral("Save"), QString::fromUtf8("Don’t Save"), QStringLiteral("Cancel")};
        request.cancelButton = 2;
        return request;
    }
    // The values are matched by position: title, message, placeholder, initial text, confirm
    // button. The cancel button's text is left at its default.
    static TextRequest naming()
    {
        return TextRequest {QStringLiteral("Save as Favorite"), QStringLiteral("Favorites are offered here."),
                            QStringLiteral("Name"), QStringLiteral("Bold"), QStringLiteral("Save")};
    }
};

TEST_F(QtDialogs, anAlertIsWindowModalAndAnswersTheClickedButton)
{
    // A QCoro task starts running when it is called, not when it is awaited, so the dialog can be
    // looked for while the answer is still pending.
    QCoro::Task<int> asking = service.alert(question());
    // A QPointer turns null when the box is deleted, so it can still be tested safely after the
    // dialog has gone.
    const QPointer<QMessageBox> box = alertBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), window.get());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), question().title);
    EXPECT_EQ(box->informativeText(), question().message);
    QStringList titles;
    for (QAbstractButton *button : box->buttons())
        titles << button->text();
    // The order counts as well as the words, because the answer is a position in this list.
    EXPECT_EQ(titles, question().buttons);
    // The first button answers Return and is the one drawn filled; the others are quieter.
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), question().buttons.first());
    for (QAbstractButton *button : box->buttons())
        EXPECT_EQ(kit::buttonRole(*button),
                  button == box->defaultButton() ? kit::ButtonRole::prominent : kit::ButtonRole::bordered)
            << button->text().toStdString();
    // This button is neither the default nor the cancel button, so an answer of 1 can come only
    // from the click and not from a fallback to 0 or 2.
    click(box, QString::fromUtf8("Don’t Save"));
    EXPECT_EQ(fixtures::await(std::move(asking)), 1);
    // The answer may arrive before the box itself has been destroyed, so its end is waited for
    // rather than asserted at once.
    waitUntilGone(box);
}

TEST_F(QtDialogs, escapeAnswersTheCancelButton)
{
    QCoro::Task<int> asking = service.alert(question());
    const QPointer<QMessageBox> box = alertBox();
    escape(box);
    EXPECT_EQ(fixtures::await(std::move(asking)), 2);
}

TEST_F(QtDialogs, aPromptGivesTheTypedTextAndNothingWhenCancelled)
{
    QCoro::Task<std::optional<QString>> asking = service.askText(naming());
    const QPointer<kit::PromptBox> prompt = textPrompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->windowModality(), Qt::WindowModal);
    EXPECT_EQ(prompt->textValue(), naming().text);
    typeAndReturn(prompt, QStringLiteral("Headline"));
    // The result is the typed text alone: the initial "Bold" has been replaced, not added to.
    EXPECT_EQ(fixtures::await(std::move(asking)), QStringLiteral("Headline"));
    waitUntilGone(prompt);

    // The first task was moved from, so the variable can take a new one. Asking again also shows
    // that an answered prompt does not block the next.
    asking = service.askText(naming());
    escape(textPrompt());
    EXPECT_EQ(fixtures::await(std::move(asking)), std::nullopt);
}

// The prompt is one of the kit's cards, as the alerts are: its question once, as the heading and
// the window's title, the message under it only when there is one, the placeholder in the field,
// and the buttons in their roles, with no symbols of the desktop's theme on them.
TEST_F(QtDialogs, aPromptShowsItsQuestionAsTheAlertsDo)
{
    // The empty message is the point of this case: the heading must then be the only label in
    // view.
    const TextRequest renaming {QStringLiteral("Rename Project"),
                                {},
                                QStringLiteral("Name"),
                                QStringLiteral("Holiday"),
                                QStringLiteral("Rename")};
    for (const TextRequest &request : {naming(), renaming}) {
        SCOPED_TRACE(request.title.toStdString());
        QCoro::Task<std::optional<QString>> asking = service.askText(request);
        const QPointer<kit::PromptBox> prompt = textPrompt();
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->windowTitle(), request.title);
        EXPECT_TRUE(prompt->windowFlags() & Qt::FramelessWindowHint);
        QStringList texts;
        // Hidden labels are passed over, so a prompt may keep an unused message label as long as
        // it is not shown. Comparing the whole list also catches a question shown twice: the
        // naming request must give two texts, the renaming one just one.
        for (const QLabel *label : prompt->findChildren<QLabel *>()) {
            if (label->isVisible())
                texts << label->text();
        }
        QStringList expected {request.title};
        if (!request.message.isEmpty())
            expected << request.message;
        EXPECT_EQ(texts, expected) << "the question is not shown once, with its message";
        EXPECT_EQ(prompt->field()->placeholderText(), request.placeholder);
        EXPECT_TRUE(prompt->field()->hasFocus());
        EXPECT_EQ(prompt->confirmButton()->text(), request.confirmButton);
        // Neither request sets this text, so the button is held to the default that the request
        // itself carries.
        EXPECT_EQ(prompt->cancelButton()->text(), request.cancelButton);
        EXPECT_EQ(kit::buttonRole(*prompt->confirmButton()), kit::ButtonRole::prominent);
        EXPECT_EQ(kit::buttonRole(*prompt->cancelButton()), kit::ButtonRole::bordered);
        for (const QPushButton *button : prompt->findChildren<QPushButton *>())
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        // Each round closes its prompt and waits for it to go, so that the next search cannot find
        // the old one.
        escape(prompt);
        EXPECT_EQ(fixtures::await(std::move(asking)), std::nullopt);
        waitUntilGone(prompt);
    }
}

TEST_F(QtDialogs, theSavePanelGivesTheTypedPathWithItsExtension)
{
    SavePanelRequest request;
    request.title = QStringLiteral("Save Project");
    request.directory = folder.path();
    request.fileName = QStringLiteral("Untitled.vsl");
    request.extensions = {QStringLiteral("vsl")};
    QCoro::Task<std::optional<QString>> asking = service.chooseSaveLocation(request);
    const QPointer<QFileDialog> panel = filePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
    // This is the object name Qt gives the name field in the file dialog it draws itself; a native
    // panel would have no such child.
    EXPECT_EQ(panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), request.fileName);
    // Typed without an extension on purpose: "Holiday" must come back as "Holiday.vsl", completed
    // from the request's list.
    typeAndReturn(panel, QStringLiteral("Holiday"));
    EXPECT_EQ(fixtures::await(std::move(asking)), folder.filePath(QStringLiteral("Holiday.vsl")));
    waitUntilGone(panel);
}

TEST_F(QtDialogs, theOpenPanelGivesTheClickedOrDoubleClickedFilesAndNothingWhenCancelled)
{
    // The files must be on disk before the panel is asked to select them.
    file(QStringLiteral("a.mp4"));
    file(QStringLiteral("b.mp4"));
    OpenPanelRequest request;
    request.message = QStringLiteral("Choose video or photos to add to Video 1");
    request.extensions = {QStringLiteral("mp4")};
    request.allowsMultiple = true;
    QCoro::Task<QStringList> asking = service.chooseFiles(request);
    const QPointer<QFileDialog> panel = filePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(panel->windowTitle(), request.message);
    chooseIn(panel, folder.path(), {QStringLiteral("a.mp4"), QStringLiteral("b.mp4")});
    QStringList chosen = fixtures::await(std::move(asking));
    // The order in which a panel lists selected files is not what is tested, so both sides are
    // compared in name order.
    chosen.sort();
    EXPECT_EQ(
        chosen,
        (QStringList {folder.filePath(QStringLiteral("a.mp4")), folder.filePath(QStringLiteral("b.mp4"))}));

    asking = service.chooseFiles(request);
    // A double click both selects and accepts, so one file comes back even though several are
    // allowed.
    doubleClickIn(filePanel(), folder.path(), QStringLiteral("b.mp4"));
    EXPECT_EQ(fixtures::await(std::move(asking)), QStringList {folder.filePath(QStringLiteral("b.mp4"))});

    asking = service.chooseFiles(request);
    escape(filePanel());
    // Cancelling gives an empty list here, where the save panel and the prompt give an empty
    // optional.
    EXPECT_TRUE(fixtures::await(std::move(asking)).isEmpty());
}

TEST_F(QtDialogs, aPanelWithoutAFolderOpensInTheVideosFolderThenWhereTheLastChoiceWas)
{
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The videos folder may not exist on the machine running the tests, and the panel can open
    // only in a folder that does.
    ASSERT_TRUE(QDir().mkpath(videos));
    file(QStringLiteral("a.mp4"));
    OpenPanelRequest request;
    request.extensions = {QStringLiteral("mp4")};
    QCoro::Task<QStringList> asking = service.chooseFiles(request);
    QPointer<QFileDialog> panel = filePanel();
    ASSERT_TRUE(panel);
    // The request names no folder. This also requires that no choice made by an earlier test in
    // the same process is remembered here.
    EXPECT_EQ(panel->directory().absolutePath(), QDir(videos).absolutePath());
    doubleClickIn(panel, folder.path(), QStringLiteral("a.mp4"));
    // Fatal on failure, because the rest depends on this choice having been made in the temporary
    // folder.
    ASSERT_EQ(fixtures::await(std::move(asking)).size(), 1);

    // A save panel follows an open panel, so the remembered folder has to be shared between the
    // two kinds.
    QCoro::Task<std::optional<QString>> saving = service.chooseSaveLocation(SavePanelRequest {});
    panel = filePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->directory().absolutePath(), QDir(folder.path()).absolutePath());
    escape(panel);
    EXPECT_FALSE(fixtures::await(std::move(saving)).has_value());
}

TEST_F(QtDialogs, theFolderPanelTakesSeveralFoldersOnlyWhenAllowed)
{
    subfolder(QStringLiteral("Footage"));
    subfolder(QStringLiteral("Music"));
    for (const bool several : {true, false}) {
        SCOPED_TRACE(several ? "several allowed" : "one allowed");
        OpenPanelRequest request;
        request.choosesDirectories = true;
        request.allowsMultiple = several;
        request.prompt = QStringLiteral("Use in Place");
        QCoro::Task<QStringList> asking = service.chooseFiles(request);
        const QPointer<QFileDialog> panel = filePanel();
        ASSERT_TRUE(panel);
        // The mode is the same in both rounds, so it cannot tell whether several folders may be
        // taken; the selection below does.
        EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(panel->labelText(QFileDialog::Accept), request.prompt);
        // Both names are picked in both rounds. Where only one is allowed, the later pick replaces
        // the earlier, which leaves Music.
        chooseIn(panel, folder.path(), {QStringLiteral("Footage"), QStringLiteral("Music")});
        QStringList chosen = fixtures::await(std::move(asking));
        chosen.sort();
        const QStringList expected = several ? QStringList {folder.filePath(QStringLiteral("Footage")),
                                                            folder.filePath(QStringLiteral("Music"))}
                                             : QStringList {folder.filePath(QStringLiteral("Music"))};
        EXPECT_EQ(chosen, expected);
    }
}

TEST_F(QtDialogs, thePanelNamesItsFilesInWordsAndOpensWithItsColumnsInView)
{
    OpenPanelRequest request;
    request.extensions = {QStringLiteral("mp4"), QStringLiteral("png")};
    request.directory = folder.path();
    QCoro::Task<QStringList> asking = service.chooseFiles(request);
    const QPointer<QFileDialog> panel = filePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->nameFilters(), QStringList {QStringLiteral("Video and photos (*.mp4 *.png)")});
    auto *details = panel->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(details);
    int columns = 0;
    // Hidden sections add nothing. The sum is held against the viewport, the area the columns are
    // really drawn in; a sum equal to its width still fits, while a larger one would need sideways
    // scrolling.
    for (int section = 0; section < details->header()->count(); ++section)
        columns += details->header()->isSectionHidden(section) ? 0 : details->header()->sectionSize(section);
    EXPECT_LE(columns, details->viewport()->width()) << "the columns run past the panel's edge";
    escape(panel);
    EXPECT_TRUE(fixtures::await(std::move(asking)).isEmpty());
}

TEST_F(QtDialogs, aQuestionWhoseWindowClosesAnswersAsCancelled)
{
    QCoro::Task<int> alerting = service.alert(question());
    QPointer<QMessageBox> box = alertBox();
    ASSERT_TRUE(box);
    // Destroys the box along with its parent while the request is still suspended. The task must
    // nevertheless finish, with the cancel button's position, instead of waiting for ever or
    // touching the deleted box.
    window.reset();
    EXPECT_EQ(fixtures::await(std::move(alerting)), 2);
    // No waiting is needed here, since a widget deletes its children in its own destructor.
    EXPECT_TRUE(box.isNull());

    // The same service goes on with the new window, because it asks the fixture for the current
    // one.
    window = std::make_unique<QWidget>();
    window->show();
    // The local variable hides the fixture's function of the same name from its own declaration
    // onwards, hence the qualified call.
    QCoro::Task<std::optional<QString>> naming = service.askText(QtDialogs::naming());
    ASSERT_TRUE(textPrompt());
    window.reset();
    EXPECT_EQ(fixtures::await(std::move(naming)), std::nullopt);
}

struct FilterCase
{
    QStringList extensions;
    QString expected;
};

TEST(PanelFilter, namesTheKindsOfFileInWordsBeforeTheirPatterns)
{
    // The words follow the order in which each kind first appears in the input, while the patterns
    // keep an order of their own: jpg, mp4 gives "Photos and video" but *.mp4 before *.jpg. An
    // extension of no known kind is named by its capitals, as XYZ files, and an empty list gives
    // an empty filter with no brackets.
    const FilterCase cases[] = {
        {{"avi", "mov", "png", "m4a", "mp4"}, "Video, photos and sound (*.mp4 *.mov *.png *.m4a *.avi)"},
        {{"jpg", "mp4"}, "Photos and video (*.mp4 *.jpg)"},
        {{"m4a"}, "Sound (*.m4a)"},
        {{"vsl", "json"}, "Vistrel projects and JSON files (*.vsl *.json)"},
        {{"json"}, "JSON files (*.json)"},
        {{"xyz"}, "XYZ files (*.xyz)"},
        {{}, ""},
    };
    // The extensions are added to the message because a failure in a loop would not otherwise say
    // which input was used.
    for (const FilterCase &c : cases)
        EXPECT_EQ(panelFilter(c.extensions), c.expected) << c.extensions.join(QLatin1Char(',')).toStdString();
}

} // namespace
