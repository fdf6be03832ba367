/*
 * Looks up and stores opened media by id, with both writers raising one counter, so replacing an
 * entry counts as a change too.
 */
#include "render/media/AssetStore.h"

std::optional<LoadedAsset> AssetStore::operator[](const QUuid &assetID) const
{
    if (const LoadedAsset *asset = find(assetID))
        return *asset;
    return std::nullopt;
}

// Points into the store's own hash: don't keep it across an insert.
const LoadedAsset *AssetStore::find(const QUuid &assetID) const
{
    const auto found = m_loaded.constFind(assetID);
    return found == m_loaded.constEnd() ? nullptr : &found.value();
}

void AssetStore::insert(const LoadedAsset &asset)
{
    m_loaded.insert(asset.media.id, asset);
    ++m_generation;
}

void AssetStore::setFiller(LoadedAsset filler)
{
    m_filler = std::move(filler);
    ++m_generation;
}
