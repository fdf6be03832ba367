#pragma once

// How a pop-up list's rows are drawn (PopUpList.h): the row the list shows checked in a column of
// its own, then its title in the list's font and, for a row that has one, a subtitle under it,
// smaller and in the secondary tone; the row under the pointer or the keys on the selection
// colour, rounded and inset from the list's edge, its words bright. Main thread.

#include <QStyledItemDelegate>

class QComboBox;

namespace kit {

// The item data role of a row's subtitle, a QString; a row without one is one line high.
inline constexpr int popUpSubtitleRole = Qt::UserRole + 0x100;

class PopUpRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PopUpRowDelegate(QComboBox *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QComboBox *m_list;
};

} // namespace kit
