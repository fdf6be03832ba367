// What a secondary click offers by what it hit: caption bars, clips of every kind, locked tracks,
// volume lines, rows and the space around them.

#include "timeline/gestures/ContextMenuItems.h"
#include "ImportedMedia.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>

using namespace timeline;

namespace {

// Keeps the titles in menu order and drops commands and data, so one comparison checks both which
// items appear and their order.
QStringList titles(const QList<MenuItem> &items)
{
    QStringList result;
    for (const MenuItem &item : items)
        result.append(item.title);
    return result;
}

// The full clip menu in its display order. The cases below take titles away from it, and the
// lookups by index rely on it: 0 is the split, 2 the range, 3 the replacement.
const QStringList all {QStringLiteral("Split at Playhead"), QStringLiteral("Duplicate"),
                       QStringLiteral("Edit Range…"), QStringLiteral("Replace with File…"),
                       QStringLiteral("Delete Clip")};

// Takes the list by value, so `all` stays whole for the next case. The remaining titles keep their
// order, and a title the list doesn't hold is ignored without notice.
QStringList without(QStringList list, const QStringList &gone)
{
    for (const QString &title : gone)
        list.removeAll(title);
    return list;
}

TEST(ContextMenuItemsTest, AClipOffersWhatItsKindAndItsTrackAllow)
{
    ImportedMedia media;
    const QUuid photo = media.import(QStringLiteral("photo.png"));
    const QUuid movie = media.import(QStringLiteral("portrait.mp4"));
    // The four clips of the first track follow each other a second apart, so none overlap.
    // `notLoaded` names a media id that was never imported, unlike a placeholder, which is a
    // different kind of clip.
    const Clip video = make::clip(movie, 0, 1), still = make::clip(photo, 1, 1),
               slot = make::placeholder(2, 1), words = make::text(0, 1, QStringLiteral("Hi")),
               notLoaded = make::clip(QUuid::createUuid(), 3, 1), locked = make::clip(movie, 0, 1);
    const Project project = make::project({make::track(TrackKind::video, {video, still, slot, notLoaded}),
                                           make::track(TrackKind::text, {words}),
                                           make::locked(make::track(TrackKind::video, {locked}))});
    const QString editRange = QStringLiteral("Edit Range…"), replace = QStringLiteral("Replace with File…");
    // The two locked cases name the same clip, so the difference between their menus comes from
    // the kind of hit alone. The last case uses an id the project doesn't hold and expects an
    // empty menu, not a notice.
    const struct
    {
        const char *what;
        HitTarget target;
        QStringList expected;
    } cases[] = {
        {"a movie", HitTarget::clip(video.id), all},
        {"a movie by its edge", HitTarget::clip(video.id, Edge::trailing), all},
        {"a photo", HitTarget::clip(still.id), without(all, {editRange})},
        {"a placeholder", HitTarget::clip(slot.id), without(all, {editRange})},
        {"a text", HitTarget::clip(words.id), without(all, {editRange, replace})},
        {"media not loaded", HitTarget::clip(notLoaded.id), all},
        {"a locked track", HitTarget::clip(locked.id), {QStringLiteral("Track is locked")}},
        {"a volume line on a locked track", HitTarget::volume(locked.id), without(all, {editRange, replace})},
        {"a clip that is gone", HitTarget::clip(QUuid::createUuid()), {}},
    };
    for (const auto &item : cases)
        EXPECT_EQ(titles(contextMenuItems(item.target, {}, project, &media.store)), item.expected)
            << item.what;

    // Titles alone don't show what an item would act on. The range and replacement items carry the
    // clip's id as data, while the split carries an invalid QVariant.
    const QList<MenuItem> items = contextMenuItems(HitTarget::clip(video.id), {}, project, &media.store);
    EXPECT_EQ(items.at(2).command, MenuCommand::editRange);
    EXPECT_EQ(items.at(2).data, QVariant::fromValue(video.id));
    EXPECT_EQ(items.at(3).data, QVariant::fromValue(video.id));
    EXPECT_FALSE(items.at(0).data.isValid());
    // The notice on a locked track is an item like the others, so it needs the command `none` to
    // be told from one that acts.
    EXPECT_EQ(contextMenuItems(HitTarget::clip(locked.id), {}, project, &media.store).at(0).command,
              MenuCommand::none);
    // Without a store nothing counts as a loaded photo.
    EXPECT_EQ(titles(contextMenuItems(HitTarget::clip(still.id), {}, project, nullptr)), all);
}

TEST(ContextMenuItemsTest, ACaptionBarOffersItsFourCommandsWithTheBarAndTrack)
{
    // Neither id exists in the empty project, and there is no store. The full menu still appears,
    // so it is built from the hit target alone.
    const QUuid bar = QUuid::createUuid(), track = QUuid::createUuid();
    const QList<MenuItem> items = contextMenuItems(HitTarget::caption(bar, track), {}, Project {}, nullptr);
    EXPECT_EQ(titles(items),
              QStringList({QStringLiteral("Merge with Next"), QStringLiteral("Split in Half"),
                           QStringLiteral("Duplicate Bar"), QStringLiteral("Delete Bar")}));
    // Paired by index with the titles above: a new or reordered item must change both lists.
    const QList<CaptionCommand> commands {CaptionCommand::merge, CaptionCommand::split,
                                          CaptionCommand::duplicate, CaptionCommand::delete_};
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(captionCommandOf(items.at(i).command), commands.at(i));
        // The order inside the data matters: the bar's id comes first, then the track's.
        EXPECT_EQ(items.at(i).data.toList(),
                  QVariantList({QVariant::fromValue(bar), QVariant::fromValue(track)}));
    }
    // The clip menu's split is a different command from the caption split, so it has no caption
    // counterpart.
    EXPECT_EQ(captionCommandOf(MenuCommand::split), std::nullopt);
}

TEST(ContextMenuItemsTest, SpaceOffersAnAddOnUnlockedClipRowsAndAlwaysZoomToFit)
{
    const QString fit = QStringLiteral("Zoom to Fit");
    // Each row gets the same geometry, so kind and lock are what vary between cases. The result is
    // an optional because the space outside the rows has no row to pass.
    const auto row = [](TrackKind kind, bool locked = false) {
        return std::optional(RowLayout {QUuid::createUuid(), kind, 32, 64, locked});
    };
    // The ruler case passes an unlocked video row, which would offer a placeholder if the target
    // were empty space. It expects the zoom alone, so the target's kind counts as well as the
    // row's.
    const struct
    {
        const char *what;
        HitTarget target;
        std::optional<RowLayout> row;
        QStringList expected;
    } cases[] = {
        {"a video row",
         HitTarget::empty(),
         row(TrackKind::video),
         {QStringLiteral("Add Placeholder Here"), fit}},
        {"an audio row",
         HitTarget::empty(),
         row(TrackKind::audio),
         {QStringLiteral("Add Placeholder Here"), fit}},
        {"a text row", HitTarget::empty(), row(TrackKind::text), {QStringLiteral("Add Text Here"), fit}},
        {"a subtitles row", HitTarget::empty(), row(TrackKind::subtitles), {fit}},
        {"a locked row", HitTarget::empty(), row(TrackKind::video, true), {fit}},
        {"no row", HitTarget::empty(), std::nullopt, {fit}},
        {"the ruler", HitTarget::ruler(), row(TrackKind::video), {fit}},
    };
    for (const auto &item : cases)
        EXPECT_EQ(titles(contextMenuItems(item.target, item.row, Project {}, nullptr)), item.expected)
            << item.what;
}

} // namespace
