// The alert gives its buttons their roles once it shows (the default one prominent, a button
// marked destructive red, the rest bordered) and still answers with the button a person clicks.
#include "kit/widgets/sheets/AlertBox.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(AlertBox, givesEachButtonItsRoleAndAnswersWithTheClickedOne)
{
    kit::AlertBox box(kit::AlertBox::Symbol::warning, QStringLiteral("Delete “Lisbon”?"),
                      QStringLiteral("Its media stays in the workspace folder."), nullptr);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton *remove = box.addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(QStringLiteral("Keep"), QMessageBox::AcceptRole);
    DestructiveRole::mark(*remove);
    box.setDefaultButton(keep);
    QSignalSpy finished(&box, &QDialog::finished);
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    EXPECT_EQ(kit::buttonRole(*keep), kit::ButtonRole::prominent);
    EXPECT_EQ(kit::buttonRole(*remove), kit::ButtonRole::destructive);
    EXPECT_EQ(kit::buttonRole(*cancel), kit::ButtonRole::bordered);
    EXPECT_TRUE(kit::hasButtonRole(*cancel));

    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(5000) || !finished.isEmpty());
    EXPECT_EQ(box.clickedButton(), remove);
}

// Over a window the alert dims it while it shows, as a sheet does, and lifts the shade once
// answered.
TEST(AlertBox, dimsItsWindowWhileItShows)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shade = [&] { return window.findChild<QWidget *>(QStringLiteral("SheetDimmer")); };

    auto *box = new kit::AlertBox(kit::AlertBox::Symbol::information, QStringLiteral("Exported"),
                                  QStringLiteral("The video is in the exports folder."), &window);
    QPushButton *ok = box->addButton(QMessageBox::Ok);
    box->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    ASSERT_NE(shade(), nullptr);
    EXPECT_EQ(shade()->geometry(), window.rect());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(shade(), nullptr);
    delete box;
}
