#pragma once

// The opened media of the open project, by asset id, and the black filler movie.
//
// One store per editor state, shared by reference. The media importer writes `loaded` (one entry
// per successful import, replacing an earlier entry of the same id); the editor state sets the
// filler once the black movie is ready. Composition, thumbnails, waveforms, the viewer, the
// inspectors and the command-line tools read it. Main thread only; entries are copied out.
// The filler is no entry of `loaded`, and no project refers to it.

#include "model/json/IDKey.h"
#include "render/media/LoadedAsset.h"

#include <QHash>
#include <QUuid>

#include <optional>

class AssetStore
{
public:
    AssetStore() = default;
    AssetStore(const AssetStore &) = delete;
    AssetStore &operator=(const AssetStore &) = delete;

    // The entry of `assetID`, or nothing (never for the placeholder or text ids).
    std::optional<LoadedAsset> operator[](const QUuid &assetID) const;
    const LoadedAsset *find(const QUuid &assetID) const;
    const IDHash<LoadedAsset> &loaded() const { return m_loaded; }

    // Stores `asset` under its media id, replacing an earlier entry.
    void insert(const LoadedAsset &asset);

    const std::optional<LoadedAsset> &filler() const { return m_filler; }
    void setFiller(LoadedAsset filler);

    // Counts the entries and fillers stored so far: a build made at one count reads the same
    // media as long as the count holds.
    quint64 generation() const { return m_generation; }

private:
    IDHash<LoadedAsset> m_loaded;
    std::optional<LoadedAsset> m_filler;
    quint64 m_generation = 0;
};
