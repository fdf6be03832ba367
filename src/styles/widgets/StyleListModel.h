#pragma once

// The rows of the styles list: one per style of a store, in store order. The display text is the
// style's name and idRole gives its id. The model follows the store: a change that keeps the same
// ids in the same order updates the rows in place (so a slider drag in the editor leaves the list's
// selection and scrolling alone); any other change resets it. A change of the default repaints.
//
// Threads: main thread. The store must outlive the model.

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include <optional>

class StyleStore;

class StyleListModel : public QAbstractListModel
{
public:
    static constexpr int idRole = Qt::UserRole;

    explicit StyleListModel(const StyleStore &styles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The row of the style with this id, or none.
    std::optional<int> rowOf(const QUuid &id) const;
    // The id of the style at this row, or none.
    std::optional<QUuid> idAt(int row) const;

private:
    void follow();

    const StyleStore &m_styles;
    QList<QUuid> m_ids;
};
