#pragma once

// The Video sheet's media files as an item model: one item per MediaFileRow, in the rows' order.
// An item drags out as its file's URL with the copy action only, so a drop into a file manager
// copies and never moves media out of the project; a file that is gone drags out as nothing. The
// texts of a row are made when it is drawn, so a list of thousands costs only its visible rows.
//
// Threads: main thread.

#include "workspace/media/MediaFileRows.h"

#include <QAbstractListModel>

class MediaFileModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit MediaFileModel(QObject *parent = nullptr);

    void setRows(QList<MediaFileRow> rows);
    const QList<MediaFileRow> &rows() const { return m_rows; }
    const MediaFileRow &row(int index) const { return m_rows.at(index); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    QList<MediaFileRow> m_rows;
};
