#pragma once

// Poster frames of the project's media, made over the editor state's asset store. Clients put a
// callback under their own key in `listeners`; the cache calls them on the main thread when new
// images are ready. This first form makes no images, so it never calls them.

#include <QHash>
#include <QUuid>

#include <functional>

class AssetStore;

class ThumbnailCache
{
public:
    explicit ThumbnailCache(AssetStore &assets)
        : m_assets(assets)
    {
    }
    ThumbnailCache(const ThumbnailCache &) = delete;
    ThumbnailCache &operator=(const ThumbnailCache &) = delete;

    AssetStore &assets() const { return m_assets; }

    QHash<QUuid, std::function<void()>> listeners;

private:
    AssetStore &m_assets;
};
