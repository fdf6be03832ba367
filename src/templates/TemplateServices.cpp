#include "TemplateServices.h"

#include "account/AISettings.h"
#include "editor/AppState.h"
#include "editor/AttachedServices.h"
#include "platform/AppDefaults.h"

AISettings &aiSettings(const AppState &state)
{
    return state.attached().get<AISettings>(
        [] { return std::make_unique<AISettings>(AppDefaults::standard()); });
}
