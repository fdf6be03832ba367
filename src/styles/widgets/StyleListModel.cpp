/*
 * Presents a store's styles as list rows, keeping a copy of their ids to tell whether a store
 * change altered the rows themselves. Names are read from the store when data() is called, while
 * row counts and id lookups use the copy until follow() renews it.
 */
#include "StyleListModel.h"

#include "styles/StyleStore.h"

namespace {

QList<QUuid> idsOf(const QList<CaptionStyle> &styles)
{
    QList<QUuid> ids;
    ids.reserve(styles.size());
    for (const CaptionStyle &style : styles)
        ids << style.id;
    return ids;
}

} // namespace

StyleListModel::StyleListModel(const StyleStore &styles, QObject *parent)
    : QAbstractListModel(parent)
    , m_styles(styles)
    , m_ids(idsOf(styles.styles()))
{
    connect(&styles, &StyleStore::stylesChanged, this, [this] { follow(); });
    connect(&styles, &StyleStore::defaultStyleIDChanged, this, [this] {
        // An empty list has no first or last index to report.
        if (!m_ids.isEmpty())
            emit dataChanged(index(0), index(int(m_ids.size()) - 1));
    });
}

int StyleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant StyleListModel::data(const QModelIndex &index, int role) const
{
    // Checked against the store, not m_ids, because the store may have shrunk before follow() has
    // run.
    if (!index.isValid() || index.row() >= m_styles.styles().size())
        return {};
    const CaptionStyle &style = m_styles.styles().at(index.row());
    if (role == Qt::DisplayRole)
        return style.name;
    if (role == idRole)
        return style.id;
    return {};
}

std::optional<int> StyleListModel::rowOf(const QUuid &id) const
{
    const qsizetype row = m_ids.indexOf(id);
    return row < 0 ? std::nullopt : std::optional<int>(int(row));
}

std::optional<QUuid> StyleListModel::idAt(int row) const
{
    if (row < 0 || row >= m_ids.size())
        return std::nullopt;
    return m_ids.at(row);
}

void StyleListModel::follow()
{
    QList<QUuid> ids = idsOf(m_styles.styles());
    // Order counts as well: A, B turning into B, A is a reset.
    if (ids == m_ids) {
        if (!m_ids.isEmpty())
            emit dataChanged(index(0), index(int(m_ids.size()) - 1));
        return;
    }
    beginResetModel();
    // rowCount() reads m_ids, so it may change only between the begin and end calls.
    m_ids = std::move(ids);
    endResetModel();
}
