/*
 * Decides whether start-up shows the project window: a pending recovery copy settles it at once,
 * otherwise the first listed switch found in the environment does.
 */
#include "LaunchRules.h"

namespace LaunchRules {

QStringList projectWindowSwitches()
{
    return {QStringLiteral("VISTREL_AUTOLOAD"),
            QStringLiteral("VISTREL_AUTOEXPORT"),
            QStringLiteral("VISTREL_DEBUG_RECORD"),
            QStringLiteral("VISTREL_DEBUG_RECORD_PROMPT"),
            QStringLiteral("VISTREL_DEBUG_SETTINGS"),
            QStringLiteral("VISTREL_DEBUG_REPLACE"),
            QStringLiteral("VISTREL_DEBUG_WORKSPACE_PANEL"),
            QStringLiteral("VISTREL_DEBUG_RATIO_MENU"),
            QStringLiteral("VISTREL_DEBUG_RANGE")};
}

bool opensProjectWindow(bool recoveryPending, const LaunchEnvironment &environment)
{
    if (recoveryPending)
        return true;
    for (const QString &name : projectWindowSwitches()) {
        // Tests presence, not value: VISTREL_AUTOLOAD set to "" opens the window although
        // handleLaunchEnvironment() then imports nothing for it.
        if (environment.contains(name))
            return true;
    }
    return false;
}

} // namespace LaunchRules
