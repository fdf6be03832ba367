/*
 * Builds each menu as plain values. What lies under the pointer picks a builder for captions,
 * clips or space, while a level line gets a fixed list. The clip builder looks its clip up in the
 * project by id, and the space builder goes by the row alone. captionCommandOf maps a chosen item
 * back to a caption command, so its switch and captionItems have to name the same four commands.
 */
#include "timeline/gestures/ContextMenuItems.h"

#include "render/media/AssetStore.h"

namespace timeline {

namespace {

QList<MenuItem> captionItems(const HitTarget &target)
{
    // The bar comes first and the track second. Both are plain ids, so a swapped order would go
    // unnoticed by the type.
    const QVariant ids
        = QVariantList {QVariant::fromValue(target.barID), QVariant::fromValue(target.trackID)};
    return {{QStringLiteral("Merge with Next"), MenuCommand::captionMerge, ids},
            {QStringLiteral("Split in Half"), MenuCommand::captionSplit, ids},
            {QStringLiteral("Duplicate Bar"), MenuCommand::captionDuplicate, ids},
            {QStringLiteral("Delete Bar"), MenuCommand::captionDelete, ids}};
}

bool isLoadedImage(const Clip &clip, const AssetStore *assets)
{
    // With no store, or an asset it does not find, the clip counts as not an image and keeps its
    // range item.
    const LoadedAsset *loaded = assets ? assets->find(clip.assetID) : nullptr;
    return loaded && loaded->media.kind == MediaKind::image;
}

QList<MenuItem> clipItems(const QUuid &clipID, const Project &shown, const AssetStore *assets)
{
    const std::optional<Project::ClipLocation> at = shown.locate(clipID);
    // An id the project does not hold gives an empty list, and the indexing below is never
    // reached.
    if (!at)
        return {};
    const Track &track = shown.tracks.at(at->track);
    if (track.isLocked)
        return {{QStringLiteral("Track is locked"), MenuCommand::none, {}}};
    const Clip &clip = track.clips.at(at->clip);
    const QVariant id = QVariant::fromValue(clipID);
    // Split, duplicate and delete carry no id, so whoever runs them must know the clip by other
    // means.
    QList<MenuItem> items {{QStringLiteral("Split at Playhead"), MenuCommand::split, {}},
                           {QStringLiteral("Duplicate"), MenuCommand::duplicate, {}}};
    if (!clip.isText()) {
        // A video clip ends up with five items, a placeholder or loaded photo with four, and a
        // text clip with three.
        if (!clip.isPlaceholder() && !isLoadedImage(clip, assets))
            items.append({QStringLiteral("Edit Range…"), MenuCommand::editRange, id});
        items.append({QStringLiteral("Replace with File…"), MenuCommand::replace, id});
    }
    items.append({QStringLiteral("Delete Clip"), MenuCommand::deleteClip, {}});
    return items;
}

QList<MenuItem> spaceItems(const std::optional<RowLayout> &row)
{
    QList<MenuItem> items;
    // Audio rows take the placeholder branch along with video ones.
    if (row && row->kind != TrackKind::subtitles && !row->isLocked) {
        if (row->kind == TrackKind::text)
            items.append({QStringLiteral("Add Text Here"), MenuCommand::addText, {}});
        else
            items.append({QStringLiteral("Add Placeholder Here"), MenuCommand::addPlaceholder, {}});
    }
    items.append({QStringLiteral("Zoom to Fit"), MenuCommand::fit, {}});
    return items;
}

} // namespace

QList<MenuItem> contextMenuItems(const HitTarget &target, const std::optional<RowLayout> &row,
                                 const Project &shown, const AssetStore *assets)
{
    switch (target.kind) {
    case HitTarget::Kind::caption:
        return captionItems(target);
    case HitTarget::Kind::clip:
        return clipItems(target.clipID, shown, assets);
    case HitTarget::Kind::volume:
        return {{QStringLiteral("Split at Playhead"), MenuCommand::split, {}},
                {QStringLiteral("Duplicate"), MenuCommand::duplicate, {}},
                {QStringLiteral("Delete Clip"), MenuCommand::deleteClip, {}}};
    case HitTarget::Kind::ruler:
        // The row is withheld here, which leaves only the zoom item.
        return spaceItems(std::nullopt);
    case HitTarget::Kind::empty:
        break;
    }
    return spaceItems(row);
}

std::optional<CaptionCommand> captionCommandOf(MenuCommand command)
{
    switch (command) {
    case MenuCommand::captionMerge:
        return CaptionCommand::merge;
    case MenuCommand::captionSplit:
        return CaptionCommand::split;
    case MenuCommand::captionDuplicate:
        return CaptionCommand::duplicate;
    case MenuCommand::captionDelete:
        return CaptionCommand::delete_;
    // This also takes in commands added later: a new caption command sends nothing until it has a
    // case above.
    default:
        return std::nullopt;
    }
}

} // namespace timeline
