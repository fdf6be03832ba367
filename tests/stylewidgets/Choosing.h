#pragma once

// Choosing a row the way a person does: the list opened, the row made current and Return pressed,
// so the choice arrives through the control's own signals.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace stylewidgets {

inline void choosePopUpRow(QComboBox &combo, int row)
{
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    list->setCurrentIndex(combo.model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

} // namespace stylewidgets
