#include "Preview.h"

#include "AppState.h"
#include "AttachedServices.h"

Preview &preview(const AppState &state)
{
    return state.attached().get<Preview>([] { return std::make_unique<Preview>(); });
}
