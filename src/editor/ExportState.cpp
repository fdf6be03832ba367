/*
 * Fetches the export state and the exporter attached to an editor state, passing a factory that
 * default-constructs each.
 */
#include "ExportState.h"

#include "AppState.h"
#include "AttachedServices.h"
#include "render/Exporter.h"

ExportState &exportState(const AppState &state)
{
    return state.attached().get<ExportState>([] { return std::make_unique<ExportState>(); });
}

Exporter &exporter(const AppState &state)
{
    return state.attached().get<Exporter>([] { return std::make_unique<Exporter>(); });
}
