/*
 * The listing member is built first, so it receives *this before values and exporter exist.
 */
#include "ExportUnits.h"

ExportUnits::ExportUnits(AppState &state)
    : listing(state, &StateUnits::export_, *this)
{
}
