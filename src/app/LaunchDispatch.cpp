// The launch switches' dispatcher: the environment is read once and every switch that counts as
// set starts its work, in a fixed order and independently of the others. Only the first import
// starts at once; the scenarios and the automatic export, which ends the process, are tasks of
// their own.

#include "LaunchEnvironment.h"

#include "LaunchScenarios.h"
#include "editor/state/ImportState.h"
#include "editor/state/StatePointer.h"
#include "media/ImportCommands.h"
#include "platform/process/Async.h"

namespace {

bool hasValue(const LaunchEnvironment &environment, const char *key)
{
    return !environment.value(QLatin1String(key)).isEmpty();
}

bool present(const LaunchEnvironment &environment, const char *key)
{
    return environment.contains(QLatin1String(key));
}

} // namespace

namespace Launch {

void handleLaunchEnvironment(AppState &state)
{
    const LaunchEnvironment environment = readEnvironment();
    const StatePointer self(&state);
    const auto value = [&environment](const char *key) { return environment.value(QLatin1String(key)); };

    if (hasValue(environment, "VISTREL_AUTOLOAD"))
        importFiles(state, fileURLs(value("VISTREL_AUTOLOAD")));
    if (hasValue(environment, "VISTREL_AUTOLOAD_BROLL")) {
        // Counted before the task starts, so that scenarios started after it wait for the B-roll.
        importState(state).importsInFlight.set(importState(state).importsInFlight() + 1);
        Async::detach(bRollScenario(self, fileURLs(value("VISTREL_AUTOLOAD_BROLL")), environment));
    }
    if (present(environment, "VISTREL_DEBUG_PLACEHOLDER"))
        Async::detach(placeholderScenario(self));
    if (present(environment, "VISTREL_DEBUG_TEXT"))
        Async::detach(textScenario(self));
    if (present(environment, "VISTREL_DEBUG_SUBTITLES"))
        Async::detach(subtitlesScenario(self));
    if (present(environment, "VISTREL_DEBUG_REPLACE") && present(environment, "VISTREL_DEBUG_REPLACE_OUT")) {
        Async::detach(
            replaceScenario(self, value("VISTREL_DEBUG_REPLACE"), value("VISTREL_DEBUG_REPLACE_OUT")));
    }
    if (hasValue(environment, "VISTREL_AUTOEXPORT"))
        Async::detach(automaticExport(self, environment, value("VISTREL_AUTOEXPORT")));
}

} // namespace Launch
