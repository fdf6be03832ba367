/*
 * Keeps the profile name and account mode in function-local statics, whose initialization runs
 * once even when threads arrive together.
 */
#include "model/workspace/DevProfile.h"

#include "model/plain/ProfileName.h"

namespace {

std::optional<QString> fromName(const std::optional<std::string> &name)
{
    // A missing name stays nullopt instead of becoming an empty string, so callers can tell that
    // there is none.
    return name ? std::optional<QString>(QString::fromStdString(*name)) : std::nullopt;
}

} // namespace

namespace DevProfile {

const std::optional<QString> &name()
{
    static const std::optional<QString> value = fromName(Profile::current());
    return value;
}

QString accountMode(const QString &raw)
{
    return raw.toLower();
}

const QString &account()
{
    static const QString value = accountMode(qEnvironmentVariable("QUENLO_ACCOUNT"));
    return value;
}

} // namespace DevProfile
