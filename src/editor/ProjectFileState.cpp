/*
 * Looks up the project file state among the services attached to a state.
 */
#include "ProjectFileState.h"

#include "AttachedServices.h"

ProjectFileState &projectFileState(const AppState &state)
{
    return attached(state).at<ProjectFileState>();
}
