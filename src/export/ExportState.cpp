#include "ExportState.h"

#include "editor/AttachedServices.h"
#include "render/Exporter.h"

ExportState &exportState(const AppState &state)
{
    return attached(state).get<ExportState>([] { return std::make_unique<ExportState>(); });
}

Exporter &exporter(const AppState &state)
{
    return attached(state).get<Exporter>([] { return std::make_unique<Exporter>(); });
}
