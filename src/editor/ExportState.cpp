#include "ExportState.h"

#include "AppState.h"
#include "AttachedServices.h"

ExportState &exportState(const AppState &state)
{
    return state.attached().get<ExportState>([] { return std::make_unique<ExportState>(); });
}
