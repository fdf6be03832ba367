#include "AssetServices.h"

#include "editor/state/AttachedServices.h"
#include "render/AssetStore.h"
#include "render/MediaImporter.h"

void makeAssets(const AppState &state)
{
    AssetStore &store = attached(state).add(std::make_unique<AssetStore>());
    attached(state).add(std::make_unique<MediaImporter>(store));
}

AssetStore &assets(const AppState &state)
{
    return attached(state).at<AssetStore>();
}

MediaImporter &importer(const AppState &state)
{
    return attached(state).at<MediaImporter>();
}
