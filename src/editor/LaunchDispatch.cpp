// The launch switches' dispatcher: the environment is read once and every switch that counts as
// set starts its work, in a fixed order and independently of the others. Only the first import
// starts at once; the scenarios and the automatic export, which ends the process, are tasks of
// their own.

#include "AppState.h"
#include "LaunchEnvironment.h"
#include "LaunchScenarios.h"
#include "platform/Async.h"
#include "platform/DialogService.h"

#include <QPointer>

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

void AppState::handleLaunchEnvironment()
{
    const LaunchEnvironment environment = Launch::readEnvironment();
    const QPointer<AppState> self(this);
    const auto value = [&environment](const char *key) { return environment.value(QLatin1String(key)); };

    if (hasValue(environment, "VISTREL_AUTOLOAD"))
        importFiles(Launch::fileURLs(value("VISTREL_AUTOLOAD")));
    if (hasValue(environment, "VISTREL_AUTOLOAD_BROLL")) {
        // Counted before the task starts, so that scenarios started after it wait for the B-roll.
        importsInFlight.set(importsInFlight() + 1);
        Async::detach(
            Launch::bRollScenario(self, Launch::fileURLs(value("VISTREL_AUTOLOAD_BROLL")), environment));
    }
    if (present(environment, "VISTREL_DEBUG_PLACEHOLDER"))
        Async::detach(Launch::placeholderScenario(self));
    if (present(environment, "VISTREL_DEBUG_TEXT"))
        Async::detach(Launch::textScenario(self));
    if (present(environment, "VISTREL_DEBUG_SUBTITLES"))
        Async::detach(Launch::subtitlesScenario(self));
    if (present(environment, "VISTREL_DEBUG_REPLACE") && present(environment, "VISTREL_DEBUG_REPLACE_OUT")) {
        Async::detach(Launch::replaceScenario(self, value("VISTREL_DEBUG_REPLACE"),
                                              value("VISTREL_DEBUG_REPLACE_OUT")));
    }
    if (hasValue(environment, "VISTREL_AUTOEXPORT"))
        Async::detach(Launch::automaticExport(self, environment, value("VISTREL_AUTOEXPORT")));
}

void AppState::wrapDialogService(
    const std::function<std::unique_ptr<DialogService>(std::unique_ptr<DialogService>)> &wrap)
{
    m_dialogs = wrap(std::move(m_dialogs));
}
