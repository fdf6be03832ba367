#include "ProjectFileState.h"

#include "AppState.h"
#include "AttachedServices.h"

ProjectFileState &projectFileState(const AppState &state)
{
    return state.attached().get<ProjectFileState>([] { return std::make_unique<ProjectFileState>(); });
}
