// The secondary click: what it hit is selected first (a clip or a caption bar), then a menu built
// afresh from the hit pops up. Its items hand their command to the callbacks and edit nothing.

#include "TimelineView.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QContextMenuEvent>
#include <QMenu>

using namespace timeline;

// popup returns at once, so the menu outlives this handler and its choice arrives later through
// the action's signal.
void TimelineView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildContextMenu(event->pos());
    menu->popup(event->globalPos());
    event->accept();
}

// The hit is resolved before the selection changes, and the items are built from that same hit
// afterwards. A click on a clip's volume selects the clip as well.
QMenu *TimelineView::buildContextMenu(QPointF point)
{
    const HitTarget target = hitTarget(point);
    const std::optional<RowLayout> row = rowAt(point.y());
    if (target.kind == HitTarget::Kind::caption && onSelectCaption)
        onSelectCaption(target.barID, target.trackID);
    else if (target.kind == HitTarget::Kind::clip || target.kind == HitTarget::Kind::volume)
        changeSelection(target.clipID);
    // Deleted from the event loop and not on the spot, as one of its actions may still be running.
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem &item : contextMenuItems(target, row, shownProject(), m_view.assets)) {
        QAction *action = menu->addAction(item.title);
        action->setData(item.data);
        // An item without a command is a plain label: greyed and never connected.
        if (item.command == MenuCommand::none) {
            action->setEnabled(false);
            continue;
        }
        if (item.command == MenuCommand::deleteClip || item.command == MenuCommand::captionDelete)
            DestructiveRole::mark(*action);
        // The pointer will have moved by the time the item is chosen, so the clicked point is kept
        // for addAtPointer.
        if (item.command == MenuCommand::addPlaceholder || item.command == MenuCommand::addText)
            m_contextPoint = point;
        // The command is copied because item refers into a list that ends with the loop. The
        // action is the sender, so it still exists when the lambda reads its data.
        connect(action, &QAction::triggered, this,
                [this, command = item.command, action] { runMenuCommand(command, action->data()); });
    }
    m_contextMenu = menu;
    return menu;
}

// Caption commands are peeled off first, as they carry two ids where the clip commands carry at
// most one. A command without a case does nothing.
void TimelineView::runMenuCommand(MenuCommand command, const QVariant &data)
{
    const auto call = [](const std::function<void()> &callback) {
        if (callback)
            callback();
    };
    // Calls back only when the item's data really holds a QUuid; a converted or empty value would
    // name no clip.
    const auto callWithClip = [&data](const std::function<void(const QUuid &)> &callback) {
        if (callback && data.metaType() == QMetaType::fromType<QUuid>())
            callback(data.value<QUuid>());
    };
    if (const std::optional<CaptionCommand> caption = captionCommandOf(command)) {
        captionCommand(data, *caption);
        return;
    }
    switch (command) {
    case MenuCommand::split:
        return call(onSplitRequest);
    case MenuCommand::duplicate:
        return call(onDuplicateRequest);
    case MenuCommand::deleteClip:
        return call(onDeleteRequest);
    case MenuCommand::editRange:
        return callWithClip(onEditRangeRequest);
    case MenuCommand::replace:
        return callWithClip(onReplaceRequest);
    case MenuCommand::addPlaceholder:
        return addAtPointer(onAddPlaceholder);
    case MenuCommand::addText:
        return addAtPointer(onAddText);
    case MenuCommand::fit:
        return zoomToFit();
    default:
        return;
    }
}

// Expects a list of exactly two QUuids and passes them on in their order. With any other size or
// type the command is dropped, so the callback never sees a half-filled pair.
void TimelineView::captionCommand(const QVariant &data, CaptionCommand command)
{
    const QVariantList ids = data.toList();
    if (!onCaptionCommand || ids.size() != 2)
        return;
    for (const QVariant &id : ids) {
        if (id.metaType() != QMetaType::fromType<QUuid>())
            return;
    }
    onCaptionCommand(ids.at(0).value<QUuid>(), ids.at(1).value<QUuid>(), command);
}

// Finds the row and time under the kept point when the item runs, not when the menu opened. A
// point over no row adds nothing.
void TimelineView::addAtPointer(const std::function<void(const QUuid &, double)> &callback)
{
    const std::optional<RowLayout> row = rowAt(m_contextPoint.y());
    if (!row || !callback)
        return;
    callback(row->trackID, pointerTime(m_contextPoint.x()));
}
