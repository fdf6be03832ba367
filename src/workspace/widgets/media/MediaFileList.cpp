/*
 * Turns mouse actions on the rows into requests that carry the row's asset. A click takes two
 * steps: mouseReleaseEvent() notes where the button went up, then clickedRow() compares that point
 * with the delegate's button rectangle. The height follows the model: a reset announces a new size
 * hint, which grows with the rows up to a cap.
 */
#include "workspace/widgets/media/MediaFileList.h"

#include "kit/widgets/theme/ScrollAreas.h"
#include "workspace/widgets/media/MediaFileDelegate.h"
#include "workspace/widgets/media/MediaFileModel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

MediaFileList::MediaFileList(QWidget *parent)
    : QListView(parent)
    , m_files(new MediaFileModel(this))
{
    setObjectName(QStringLiteral("MediaFileList"));
    setModel(m_files);
    setItemDelegate(new MediaFileDelegate(this));
    setUniformItemSizes(true);
    setSpacing(0);
    // Selection stays on because the view drags the selected items; the transparent highlight
    // below hides it.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    kit::seeThrough(*this);
    // The delegate draws a row's hover; a click opens the file rather than selecting it.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(colours);
    setMaximumHeight(maximumHeight);
    connect(this, &QListView::clicked, this, &MediaFileList::clickedRow);
    connect(m_files, &QAbstractItemModel::modelReset, this, &QWidget::updateGeometry);
}

QSize MediaFileList::sizeHint() const
{
    const int rows = int(m_files->rows().size());
    // Three rows ask for 3 * 34 + 2 = 104; seven would need 240 and are held at 220.
    return {QListView::sizeHint().width(), std::min(maximumHeight, rows * MediaFileDelegate::rowHeight + 2)};
}

void MediaFileList::mouseReleaseEvent(QMouseEvent *event)
{
    // The point has to be stored before the base call: clicked is emitted from inside it, and
    // clickedRow() would otherwise test the previous click's position.
    m_releasedAt = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
}

void MediaFileList::clickedRow(const QModelIndex &index)
{
    const MediaAsset &asset = m_files->row(index.row()).asset;
    if (MediaFileDelegate::exportButton(visualRect(index)).contains(m_releasedAt))
        emit exportRequested(asset);
    else
        emit openRequested(asset);
}

QMenu *MediaFileList::makeMenu(int index)
{
    // Copied rather than referenced, so the actions keep this row's asset even if setRows()
    // replaces the rows while the menu is open.
    const MediaAsset asset = m_files->row(index).asset;
    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("Open"), this, [this, asset] { emit openRequested(asset); });
    menu->addAction(QStringLiteral("Reveal in File Manager"), this,
                    [this, asset] { emit revealRequested(asset); });
    menu->addAction(QStringLiteral("Export…"), this, [this, asset] { emit exportRequested(asset); });
    return menu;
}

void MediaFileList::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    QMenu *menu = makeMenu(index.row());
    // popup() returns at once, so the menu has to delete itself on closing. One taken straight
    // from makeMenu() stays a child of the list until it is deleted.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
