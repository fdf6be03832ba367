#include "ExportState.h"

#include "editor/state/AttachedServices.h"
#include "render/Exporter.h"

void makeExportUnits(AppState &state)
{
    attached(state).add(std::make_unique<ExportState>());
    attached(state).add(std::make_unique<Exporter>());
}

ExportState &exportState(const AppState &state)
{
    return attached(state).at<ExportState>();
}

Exporter &exporter(const AppState &state)
{
    return attached(state).at<Exporter>();
}
