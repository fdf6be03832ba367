// The Qt dialogs of the dialog service, driven as a person would: window-modal over their window,
// open while the event loop runs, answered by clicks and keys.
#include "app/widgets/QtDialogService.h"
#include "fixtures/Await.h"

#include <QCoroTask>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

template<class T> T *shownDialog()
{
    T *found = nullptr;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<T *>(widget); dialog && dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        },
        5000);
    return found;
}

class QtDialogs : public testing::Test
{
protected:
    QWidget window;
    QtDialogService service {[this] { return &window; }};

    void SetUp() override { window.show(); }

    static AlertRequest question()
    {
        AlertRequest request;
        request.title = QStringLiteral("Do you want to save the changes?");
        request.message = QStringLiteral("Your changes will be lost if you don’t save them.");
        request.buttons = {QStringLiteral("Save"), QString::fromUtf8("Don’t Save"), QStringLiteral("Cancel")};
        request.cancelButton = 2;
        return request;
    }
};

TEST_F(QtDialogs, anAlertIsWindowModalAndAnswersTheClickedButton)
{
    QCoro::Task<int> asking = service.alert(question());
    auto *box = shownDialog<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->text(), question().title);
    QStringList titles;
    for (QAbstractButton *button : box->buttons())
        titles << button->text();
    EXPECT_EQ(titles, question().buttons);
    QTest::mouseClick(box->buttons().at(1), Qt::LeftButton);
    EXPECT_EQ(fixtures::await(std::move(asking)), 1);
}

TEST_F(QtDialogs, escapeAnswersTheCancelButton)
{
    QCoro::Task<int> asking = service.alert(question());
    auto *box = shownDialog<QMessageBox>();
    ASSERT_TRUE(box);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(fixtures::await(std::move(asking)), 2);
}

TEST_F(QtDialogs, theSavePanelGivesTheTypedPathWithItsExtension)
{
    QTemporaryDir folder;
    SavePanelRequest request;
    request.title = QStringLiteral("Save Project");
    request.directory = folder.path();
    request.fileName = QStringLiteral("Untitled.vsl");
    request.extensions = {QStringLiteral("vsl")};
    QCoro::Task<std::optional<QString>> asking = service.chooseSaveLocation(request);
    auto *dialog = shownDialog<QFileDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(QStringLiteral("Holiday"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(fixtures::await(std::move(asking)), folder.filePath(QStringLiteral("Holiday.vsl")));
}

TEST_F(QtDialogs, aCancelledOpenPanelGivesNothing)
{
    OpenPanelRequest request;
    request.title = QStringLiteral("Import Media");
    request.allowsMultiple = true;
    QCoro::Task<QStringList> asking = service.chooseFiles(request);
    auto *dialog = shownDialog<QFileDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->reject();
    EXPECT_TRUE(fixtures::await(std::move(asking)).isEmpty());
}

} // namespace
