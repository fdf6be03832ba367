/*
 * Describes a clip against the project its state currently holds.
 */
#include "Toolbox.h"

#include "editor/ClipDescription.h"
#include "editor/DocumentState.h"

QString Toolbox::describe(const AppState &state, const Clip &clip)
{
    return clipDescription(documentState(state).project(), clip);
}
