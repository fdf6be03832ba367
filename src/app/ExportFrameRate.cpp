// The frame rate of an unattended export. Values below 1 pass through: the composition builder
// raises them to 1. Values the 32-bit timescale cannot hold fall back to the default.
#include "AutomaticExport.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace Launch {

namespace {

std::optional<std::int64_t> wholeInteger(const QString &text)
{
    const std::string bytes = text.toStdString();
    const char *first = bytes.data();
    const char *last = first + bytes.size();
    // from_chars takes a minus sign but no plus sign, and no spaces.
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    if (plus && first != last && *first == '-')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

int exportFrameRate(const LaunchEnvironment &environment)
{
    const auto variable = environment.constFind(QStringLiteral("VISTREL_AUTOEXPORT_FPS"));
    if (variable == environment.cend())
        return defaultExportFrameRate;
    const std::optional<std::int64_t> value = wholeInteger(*variable);
    if (!value || *value > std::numeric_limits<std::int32_t>::max())
        return defaultExportFrameRate;
    return static_cast<int>(std::max<std::int64_t>(*value, std::numeric_limits<std::int32_t>::min()));
}

} // namespace Launch
