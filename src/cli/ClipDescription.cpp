#include "Toolbox.h"

#include "editor/AppState.h"
#include "editor/ClipDescription.h"

QString Toolbox::describe(const AppState &state, const Clip &clip)
{
    return clipDescription(state.project(), clip);
}
