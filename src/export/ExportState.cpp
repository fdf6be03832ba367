/*
 * Both accessors hand out references into the ExportUnits of the given state.
 */
#include "ExportState.h"

#include "ExportUnits.h"

ExportState &exportState(const AppState &state)
{
    return exportUnits(state).values;
}

Exporter &exporter(const AppState &state)
{
    return exportUnits(state).exporter;
}
