// Qt's own file panel, dressed as the program's: the accept button is the prominent default even
// when the panel remakes its buttons for saving, no button keeps the style's stock icon, and the
// name and the lists are field cards.
#include "kit/widgets/sheets/FilePanel.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(FilePanel, theAcceptButtonIsProminentInEitherModeAndTheFieldsAreCards)
{
    for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        SCOPED_TRACE(int(mode));
        QFileDialog panel(nullptr, QStringLiteral("Export"));
        panel.setOption(QFileDialog::DontUseNativeDialog);
        kit::dressFilePanel(panel);
        // Saving makes the buttons afresh, after the panel was dressed.
        panel.setAcceptMode(mode);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

        auto *box = panel.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(box);
        ASSERT_EQ(box->buttons().size(), 2);
        for (QAbstractButton *button : box->buttons()) {
            const bool accepts = box->buttonRole(button) == QDialogButtonBox::AcceptRole;
            EXPECT_EQ(kit::buttonRole(*button),
                      accepts ? kit::ButtonRole::prominent : kit::ButtonRole::bordered)
                << button->text().toStdString();
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        }
        EXPECT_TRUE(kit::hasFieldFrame(*panel.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))));
        for (const char *list : {"sidebar", "listView", "treeView"})
            EXPECT_TRUE(kit::hasFieldFrame(*panel.findChild<QAbstractItemView *>(QLatin1String(list))))
                << list;
        panel.reject();
    }
}
