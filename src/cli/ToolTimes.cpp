// The time syntax of tool arguments. There are no relative forms: "+2" is two seconds from the
// start, and "end-1" is refused. One bound holds for every time: none past the longest timeline.
#include "Toolbox.h"
#include "model/Try.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/state/DocumentState.h"
#include "media/Preview.h"
#include "model/text/TextTrimming.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// "m:s" or "h:m:s", empty fields dropped ("1::30" is "1:30"), fields not range-checked.
std::optional<double> clockTime(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // A single field is refused here, so ":30" is not a time; a plain number is read by toolNumber
    // before this function is tried.
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    double seconds = 0;
    for (const QString &field : fields) {
        const std::optional<double> number = toolNumber(field);
        if (!number)
            return std::nullopt;
        // Each step moves the earlier fields up by a factor of sixty: "1:02:03.5" goes 1, 62,
        // 3723.5. As fields have no upper limit, "1:90" is 150 seconds.
        seconds = seconds * 60 + *number;
    }
    // Very large fields can overflow to infinity, which is refused here.
    return std::isfinite(seconds) ? std::optional(seconds) : std::nullopt;
}

Error syntaxError(const QString &key, const QString &text)
{
    return Error {key + QStringLiteral(" must be seconds (4.5), m:ss.ss, \"end\" or \"playhead\", not \"")
                  + text + QStringLiteral("\".")};
}

// The seconds a time value names, unbounded.
Result<double> unboundedTime(const AppState &state, const JSONValue &value, const QString &key)
{
    if (const double *number = value.number()) {
        if (!std::isfinite(*number))
            return syntaxError(key, QString::number(*number));
        return *number;
    }
    const QString *string = value.string();
    if (!string)
        return Error {key + QStringLiteral(" must be a time.")};
    const QString text = trimmedSpaceSeparators(*string).toLower();
    if (text == QLatin1String("end")) {
        const Project &project = documentState(state).project();
        // The end is that of the longer side, so music that outlasts the picture counts.
        return std::max(project.videoDuration(), project.audioDuration());
    }
    if (text == QLatin1String("start"))
        return 0.0;
    if (text == QLatin1String("playhead") || text == QLatin1String("now"))
        return preview(state).currentTime();
    // The "s" is dropped after the words have been compared, and it works for both forms: "4.5s"
    // gives 4.5 and "1:30s" gives 90.
    const QString unsuffixed = text.endsWith(QLatin1Char('s')) ? text.chopped(1) : text;
    if (const std::optional<double> seconds = toolNumber(unsuffixed))
        return *seconds;
    if (const std::optional<double> seconds = clockTime(unsuffixed))
        return *seconds;
    return syntaxError(key, text);
}

} // namespace

// An absent argument is an empty value and not an error, so the caller can choose its own default;
// an argument that is present but unreadable is an error.
Result<std::optional<double>> Toolbox::time(const AppState &state, const ToolArgs &args, const QString &name)
{
    const JSONValue *value = args.value(name);
    if (!value)
        return std::optional<double>();
    TRY_LET(const double seconds, parseTime(state, *value, name));
    return std::optional(seconds);
}

// Has no empty result: whatever stands under the name goes to parseTime, and the caller gets
// seconds or an error.
Result<double> Toolbox::requiredTime(const AppState &state, const ToolArgs &args, const QString &name)
{
    return parseTime(state, args.raw[name], name);
}

Result<double> Toolbox::parseTime(const AppState &state, const JSONValue &value, const QString &key)
{
    // Words such as "end" and "playhead" pass the same bound as typed numbers.
    TRY_LET(const double time, unboundedTime(state, value, key));
    TRY(withinTimeline(key, time));
    return time;
}
