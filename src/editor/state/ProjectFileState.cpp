#include "editor/state/ProjectFileState.h"

#include "editor/state/AttachedServices.h"

ProjectFileState &projectFileState(const AppState &state)
{
    return attached(state).at<ProjectFileState>();
}
