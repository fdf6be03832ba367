#include "Template.h"

#include "model/project/TimelineTolerances.h"
#include "model/text/DecimalText.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kShortest = 0.1;
constexpr double kLongest = 3600;
// How much of a text too long to hold its message quotes.
constexpr qsizetype kQuotedStart = 24;

// Written so that a duration that is not a number fails too.
bool lastsWithinLimits(double duration)
{
    return duration >= kShortest && duration <= kLongest;
}

// `who` is how the message names the slot or text: "\"Hook\"", "Text \"Follow\"". `what` is the
// plural the limits are about: "segments", "texts".
std::optional<Error> timingFault(const QString &who, const QString &what, double duration,
                                 std::optional<double> start)
{
    if (!lastsWithinLimits(duration)) {
        const QString lasts = DecimalText::shortest(duration);
        return Error {u"%1 lasts %2 s; %3 are 0.1 to 3600 s."_s.arg(who, lasts, what)};
    }
    if (start && *start < 0)
        return Error {u"%1 starts before 0."_s.arg(who)};
    // Nothing beyond the longest timeline can be seen or played, so such a start is refused too.
    if (start && !(*start <= kMaximumTimelineDuration))
        return Error {u"%1 starts after %2 s."_s.arg(who, DecimalText::shortest(kMaximumTimelineDuration))};
    return std::nullopt;
}

QString quoted(const QString &text)
{
    return u"\"%1\""_s.arg(text);
}

} // namespace

Result<void> Template::validate() const
{
    if (video.isEmpty() && audio.isEmpty() && texts.isEmpty())
        return Error {u"This template has no shots or texts."_s};
    if (const qsizetype items = video.size() + audio.size() + texts.size(); items > maxItems)
        return Error {u"This template has %1 segments and texts; a template holds at most %2."_s.arg(
            QString::number(items), QString::number(maxItems))};
    for (const QList<Segment> *segments : {&video, &audio}) {
        for (const Segment &segment : *segments) {
            const auto fault
                = timingFault(quoted(segment.name), u"segments"_s, segment.duration, segment.start);
            if (fault)
                return *fault;
        }
    }
    for (const TextItem &item : texts) {
        if (item.text.size() > TextOverlay::maxLength)
            return Error {u"Text %1 has %2 characters; texts hold at most %3."_s.arg(
                quoted(item.text.left(kQuotedStart) + u'…'), QString::number(item.text.size()),
                QString::number(TextOverlay::maxLength))};
        if (auto fault = timingFault(u"Text "_s + quoted(item.text), u"texts"_s, item.duration, item.start))
            return *fault;
    }
    return {};
}
