/*
 * Carries only a message and needs no state, so it can be made after the state has gone.
 */
#include "editor/state/StateClosed.h"

Error stateClosed()
{
    return Error {QStringLiteral("The project was closed.")};
}
