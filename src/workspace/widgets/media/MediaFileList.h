#pragma once

// The Video sheet's list of media files: a row per file, drawn by MediaFileDelegate over a
// MediaFileModel. A click on a row asks to open its file, a click on its export button to export
// it; the context menu offers "Open", "Reveal in File Manager" and "Export…"; dragging a row out
// offers a copy of its file. The list only asks: the sheet does the opening, revealing and
// exporting. It scrolls within its maximum height of 220.
//
// Threads: main thread.

#include "model/project/MediaAsset.h"

#include <QListView>

class MediaFileModel;

class MediaFileList : public QListView
{
    Q_OBJECT

public:
    static constexpr int maximumHeight = 220;

    explicit MediaFileList(QWidget *parent = nullptr);

    MediaFileModel &files() const { return *m_files; }
    // The context menu of the row at `index`, made for a test or a right click.
    QMenu *makeMenu(int index);

    QSize sizeHint() const override;

signals:
    void openRequested(const MediaAsset &asset);
    void revealRequested(const MediaAsset &asset);
    void exportRequested(const MediaAsset &asset);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void clickedRow(const QModelIndex &index);

    MediaFileModel *m_files;
    QPoint m_releasedAt;
};
