#include "ProjectFileState.h"

#include "AttachedServices.h"

ProjectFileState &projectFileState(const AppState &state)
{
    return attached(state).get<ProjectFileState>([] { return std::make_unique<ProjectFileState>(); });
}
