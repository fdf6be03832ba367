/*
 * Both accessors look their unit up through the state's mediaUnits().
 */
#include "AssetServices.h"

#include "MediaUnits.h"

AssetStore &assets(const AppState &state)
{
    return mediaUnits(state).assets;
}

MediaImporter &importer(const AppState &state)
{
    return mediaUnits(state).importer;
}
