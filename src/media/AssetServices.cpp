#include "AssetServices.h"

#include "editor/AttachedServices.h"
#include "render/AssetStore.h"
#include "render/MediaImporter.h"

AssetStore &assets(const AppState &state)
{
    return attached(state).get<AssetStore>([] { return std::make_unique<AssetStore>(); });
}

MediaImporter &importer(const AppState &state)
{
    return attached(state).get<MediaImporter>(
        [&state] { return std::make_unique<MediaImporter>(assets(state)); });
}
