#pragma once

// Choosing a row the way a person does: the pop-up's list or the pull-down's menu opened, the row
// made current and Return pressed, so the choice arrives through the control's own signals.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

namespace stylewidgets {

inline void choosePopUpRow(QComboBox &combo, int row)
{
    combo.showPopup();
    QAbstractItemView *list = combo.view();
    list->setCurrentIndex(combo.model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

inline void chooseMenuAction(QMenu &menu, QAction *action)
{
    menu.popup(QPoint());
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

} // namespace stylewidgets
