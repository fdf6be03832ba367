/*
 * Looks up a state's two style stores among its media units.
 */
#include "StyleStores.h"

#include "MediaUnits.h"

StyleStore &captionStyles(const AppState &state)
{
    return mediaUnits(state).captionStyles;
}

StyleStore &textStyles(const AppState &state)
{
    return mediaUnits(state).textStyles;
}
