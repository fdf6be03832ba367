/*
 * Holds the rows as a flat list that is replaced as a whole. setRows() swaps the list inside a
 * model reset, which makes views drop their old indexes, and the other methods answer from m_rows
 * by row number. mimeData() asks the disk at the moment of the call, so a row can be shown and
 * still have nothing to drag.
 */
#include "workspace/widgets/media/MediaFileModel.h"

#include "model/workspace/CanonicalPath.h"

#include <QFileInfo>
#include <QMimeData>

MediaFileModel::MediaFileModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MediaFileModel::setRows(QList<MediaFileRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int MediaFileModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is an item of this list, and items have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MediaFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MediaFileRow &shown = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shown.asset.displayName;
    case Qt::ToolTipRole:
        return QStringLiteral("Open ") + MediaFiles::nameOnDisk(shown.asset);
    default:
        return {};
    }
}

Qt::ItemFlags MediaFileModel::flags(const QModelIndex &index) const
{
    // Selectable matters for dragging too, since the view drags what is selected.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

QStringList MediaFileModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *MediaFileModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    QList<QUrl> files;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.row() >= m_rows.size())
            continue;
        const QUrl &url = m_rows.at(index.row()).asset.url;
        if (QFileInfo(localPath(url)).isFile())
            files.append(url);
    }
    if (!files.isEmpty())
        data->setUrls(files);
    // Returned even when no file was left, in which case it holds no URLs; the caller owns it.
    return data;
}

Qt::DropActions MediaFileModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
