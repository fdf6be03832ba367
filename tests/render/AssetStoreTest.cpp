/*
 * Checks that loaded assets are looked up by media id and that inserting under a known id replaces
 * the earlier entry. It also checks that a filler built from a movie is held outside the loaded
 * entries. The first test uses bare entries carrying just an id and a name, while the others open
 * fixture files and pass them to LoadedAsset::filler, which gives nothing for a file with sound
 * alone.
 */
#include "render/media/AssetStore.h"
#include "fixtures/MediaFixtures.h"

#include <gtest/gtest.h>

namespace {

LoadedAsset entry(const QUuid &id, const QString &name)
{
    LoadedAsset asset;
    asset.media.id = id;
    asset.media.displayName = name;
    return asset;
}

} // namespace

TEST(AssetStore, looksUpByAssetIdAndReplacesAnEntryOfTheSameId)
{
    AssetStore store;
    const QUuid id = QUuid::createUuid();
    EXPECT_FALSE(store[id].has_value());
    store.insert(entry(id, QStringLiteral("first")));
    store.insert(entry(QUuid::createUuid(), QStringLiteral("other")));
    store.insert(entry(id, QStringLiteral("second")));
    // Three inserts under two distinct ids leave two entries, since "second" took the place of
    // "first".
    EXPECT_EQ(store.loaded().size(), 2);
    EXPECT_EQ(store[id]->media.displayName, QStringLiteral("second"));
    EXPECT_EQ(store.find(id)->media.displayName, QStringLiteral("second"));
    // The fixed placeholder and text ids never name media.
    EXPECT_FALSE(store[QUuid(QStringLiteral("00000000-0000-0000-0000-000000000001"))].has_value());
    EXPECT_FALSE(store[QUuid(QStringLiteral("00000000-0000-0000-0000-000000000002"))].has_value());
}

TEST(AssetStore, theFillerIsKeptApartFromTheLoadedMedia)
{
    const auto movie = av::Asset::open(fixtures::media(QStringLiteral("portrait.mp4")));
    ASSERT_TRUE(movie.ok());
    const std::optional<LoadedAsset> filler = LoadedAsset::filler(movie.value());
    ASSERT_TRUE(filler.has_value());
    // The filler counts as an image even though a movie file backs it, so it carries no audio
    // track and no still image either.
    EXPECT_EQ(filler->media.kind, MediaKind::image);
    EXPECT_EQ(filler->media.duration, 60);
    EXPECT_EQ(filler->media.displayName, QStringLiteral("Black"));
    EXPECT_EQ(filler->media.url, QUrl::fromLocalFile(movie.value()->path()));
    EXPECT_EQ(filler->media.playbackURL, filler->media.url);
    EXPECT_FALSE(filler->media.id.isNull());
    EXPECT_EQ(filler->displaySize, QSizeF(180, 320));
    EXPECT_EQ(filler->rawNaturalSize, QSizeF(180, 320));
    EXPECT_TRUE(filler->preferredTransform.isIdentity());
    EXPECT_FALSE(filler->audioTrack.has_value());
    EXPECT_FALSE(filler->stillImage.has_value());
    EXPECT_FALSE(filler->isHDR);

    AssetStore store;
    store.setFiller(*filler);
    EXPECT_TRUE(store.loaded().isEmpty());
    // Looking up the filler's own id finds nothing, because setFiller adds no loaded entry; it is
    // reached through filler() instead.
    EXPECT_FALSE(store[filler->media.id].has_value());
    EXPECT_EQ(store.filler()->media.id, filler->media.id);
}

TEST(AssetStore, aMovieWithoutPictureMakesNoFiller)
{
    const auto sound = av::Asset::open(fixtures::media(QStringLiteral("tone.m4a")));
    ASSERT_TRUE(sound.ok());
    EXPECT_FALSE(LoadedAsset::filler(sound.value()).has_value());
}
