#include "TemplateServices.h"

#include "ReelCloner.h"
#include "account/AISettings.h"
#include "editor/state/AttachedServices.h"
#include "platform/AppDefaults.h"

void makeTemplateUnits(AppState &state)
{
    attached(state).add(std::make_unique<AISettings>(AppDefaults::standard()));
    attached(state).add(std::make_unique<ReelCloner>());
}

AISettings &aiSettings(const AppState &state)
{
    return attached(state).at<AISettings>();
}
