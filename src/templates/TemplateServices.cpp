#include "TemplateServices.h"

#include "account/AISettings.h"
#include "editor/AttachedServices.h"
#include "platform/AppDefaults.h"

AISettings &aiSettings(const AppState &state)
{
    return attached(state).get<AISettings>(
        [] { return std::make_unique<AISettings>(AppDefaults::standard()); });
}
