/*
 * Hands the state, its texts slot and this object to the listing.
 */
#include "TextUnits.h"

TextUnits::TextUnits(AppState &state)
    : listing(state, &StateUnits::texts, *this)
{
}
