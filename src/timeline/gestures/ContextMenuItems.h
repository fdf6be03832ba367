#pragma once

// What a secondary click on the timeline offers, decided without the view: the items of the menu
// for what lies under the pointer, each with the command it sends and the ids it carries.
//
// - A caption bar: its four commands, each carrying the bar and its track as a two-id list.
// - A clip: on a locked track only "Track is locked", with no command; otherwise split, duplicate,
//   then for media clips "Edit Range…" (not for a loaded photo) and for media clips and
//   placeholders "Replace with File…", each carrying the clip id, and last "Delete Clip".
// - A clip's volume line: split, duplicate and delete, whatever the lock.
// - Anything else: "Add Text Here" or "Add Placeholder Here" over an unlocked row that is not
//   subtitles, then always "Zoom to Fit".
//
// Pure: any thread, though the view calls it on the main thread.

#include "model/project/Project.h"
#include "timeline/gestures/CaptionCommand.h"
#include "timeline/gestures/HitTarget.h"
#include "timeline/scene/RowLayout.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class AssetStore;

namespace timeline {

enum class MenuCommand {
    none,
    captionMerge,
    captionSplit,
    captionDuplicate,
    captionDelete,
    split,
    duplicate,
    deleteClip,
    editRange,
    replace,
    addPlaceholder,
    addText,
    fit
};

struct MenuItem
{
    QString title;
    MenuCommand command = MenuCommand::none;
    // A clip id, or a list of the bar id and the track id; invalid when the command needs none.
    QVariant data;
};

// `row` is the row under the pointer, if any; `assets` may be null.
QList<MenuItem> contextMenuItems(const HitTarget &target, const std::optional<RowLayout> &row,
                                 const Project &shown, const AssetStore *assets);

// The caption command an item sends, for the caption items only.
std::optional<CaptionCommand> captionCommandOf(MenuCommand command);

} // namespace timeline
