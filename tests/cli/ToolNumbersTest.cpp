// Every number the clip, text, track, caption and view tools take, at the extremes a caller can
// type: a huge or tiny magnitude, or just past a range. Each call is either refused with its
// sentence and changes nothing, or stores values inside the ranges the window's controls keep;
// either way the project can still be saved and the views still print it.
#include "ToolMedia.h"
#include "ToolTest.h"

#include "model/overlays/TextLimits.h"
#include "model/project/ProjectDocument.h"
#include "model/project/TimelineTolerances.h"

#include <cmath>

namespace {

using ToolNumbers = ToolTest;

// v1: a clip playing 1–3 of the movie, then a placeholder; a1: a tone; t1: a text; s1: two bars.
Project layout()
{
    // The numbers here are the ones the refusals below quote. The first clip plays source 1–3 at
    // time 0, so it fills 0–2 and has a second of unused source before it and seven after. The
    // second bar starts at 1.5, which is why the first may span 0:00.00–0:01.50. The clips name
    // their media by identifier, so both assets have to be in the project.
    return make::project(
        {make::track(TrackKind::video, QStringLiteral("Video 1"),
                     {make::sourceClip(kMovie.id, 0, 1, 3), make::placeholder(4, 2)}),
         make::track(TrackKind::audio, QStringLiteral("Audio 1"), {make::clip(kTone.id, 0, 2)}),
         make::track(TrackKind::text, QStringLiteral("Titles"), {make::text(0, 2, QStringLiteral("Sale"))}),
         make::subtitles(
             QStringLiteral("Subtitles"),
             {make::bar(0, 1, QStringLiteral("one")), make::bar(1.5, 2.5, QStringLiteral("two"))})},
        {kMovie, kTone});
}

// Both ends count as inside. A NaN fails either comparison, so it is reported as out of range
// instead of slipping through.
bool within(double value, double lowest, double highest)
{
    return value >= lowest && value <= highest;
}

// The first value of the project outside what the window's controls allow, described; none when
// every one is inside.
std::optional<QString> outOfRange(const Project &project)
{
    // Shared by clips and bars, so both are held to the same span, from zero to the longest
    // timeline.
    const auto time = [](double seconds) { return within(seconds, 0, kMaximumTimelineDuration); };
    for (const Track &track : project.tracks) {
        // A level may go up to 1.5, above unity, while opacity stops at 1.
        if (!within(track.volume, 0, 1.5) || !within(track.opacity, 0, 1))
            return track.name + QStringLiteral(": level or opacity");
        if (track.subtitles && !within(track.subtitles->placement.verticalOffset, 0, 1))
            return track.name + QStringLiteral(": caption offset");
        // Just the times are checked here, each on its own; that a bar ends after it starts, or
        // does not overlap the next, is not looked at.
        if (track.subtitles)
            for (const CaptionBar &bar : track.subtitles->bars)
                if (!time(bar.start) || !time(bar.end))
                    return track.name + QStringLiteral(": bar times");
        for (const Clip &clip : track.clips) {
            // A transform is in range when clamping a copy leaves it equal to the original. The
            // limits thus come from clamp itself and need no second list here, which could drift
            // from it.
            ClipTransform limited = clip.transform;
            limited.clamp();
            // Timeline times must lie inside the timeline, but source times need only be finite:
            // this does not compare them with the length of the file.
            if (!time(clip.timelineStart) || !time(clip.end()) || !std::isfinite(clip.sourceStart)
                || !std::isfinite(clip.sourceEnd))
                return track.name + QStringLiteral(": clip times");
            if (!within(clip.volume, 0, 1.5) || !(limited == clip.transform))
                return track.name + QStringLiteral(": clip level or framing");
            // Clips without text skip this check. The bounds are the named text limits, so a
            // change to those constants moves the test with them.
            if (clip.text
                && (!within(clip.text->x, TextLimits::kMinCentre, TextLimits::kMaxCentre)
                    || !within(clip.text->y, TextLimits::kMinCentre, TextLimits::kMaxCentre)
                    || !within(clip.text->style.fontSize, TextLimits::kMinFontSize,
                               TextLimits::kMaxFontSize)))
                return track.name + QStringLiteral(": text centre or size");
        }
    }
    return std::nullopt;
}

// Each row is one call on a fresh project. Rows marked accepted say nothing about the exact value
// stored, only that it stays in range, so a volume of 1e306 passes if what is kept lies within 0
// to 1.5.
TEST_F(ToolNumbers, extremesAreRefusedOrKeptInsideTheWindowsRanges)
{
    // Both are ordinary finite doubles at the edge of the type. The largest double is about
    // 1.8e308, so multiplying 1e306 by 1000 already gives infinity. 1e-306 is above zero, yet
    // adding it to 1 leaves 1 unchanged, so it passes a check for "greater than zero" while being
    // far below any useful length.
    const double huge = 1e306, tiny = 1e-306;
    // Left empty to mark the rows that must succeed; the loop branches on whether the refusal is
    // empty.
    const QString accepted;
    // Tools treat the same extreme differently, so no row can be inferred from another: a negative
    // time is refused by clip_add but accepted by placeholder_add and seek. The split at 1e-306
    // shows a margin at work: the clip fills 0–2 and needs 0.1 s on each side, so a cut must fall
    // between 0.1 and 1.9, and the refusal prints the tiny time as 0:00.00.
    const struct
    {
        const char *tool;
        // Some values are strings, such as "1e306", "86400.5" and "9999999:00": numbers and times
        // may arrive as typed text, and must meet the same limits as real numbers.
        JSONValue::Object arguments;
        // The complete sentence, so rewording a refusal or changing a range in a tool means
        // changing its rows here.
        QString refusal;
    } rows[] {
        {"clip_set", {{"clip", "v1:1"}, {"volume", huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"volume", -huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"volume", tiny}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"scale", huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"scale", -huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"scale", tiny}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"offsetX", huge}}, "offsetX must be -10 to 10."},
        {"clip_set", {{"clip", "v1:1"}, {"offsetX", "1e306"}}, "offsetX must be -10 to 10."},
        {"clip_set", {{"clip", "v1:1"}, {"offsetX", -10.5}}, "offsetX must be -10 to 10."},
        {"clip_set", {{"clip", "v1:1"}, {"offsetX", -10}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"offsetX", tiny}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"offsetY", -huge}}, "offsetY must be -10 to 10."},
        {"clip_set", {{"clip", "v1:1"}, {"offsetY", 10.001}}, "offsetY must be -10 to 10."},
        {"clip_set", {{"clip", "v1:1"}, {"offsetY", 10}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"cropLeft", huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"cropRight", -huge}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"cropTop", tiny}}, accepted},
        {"clip_set", {{"clip", "v1:1"}, {"cropBottom", huge}}, accepted},
        {"clip_add", {{"asset", "ten"}, {"track", "v1"}, {"at", huge}}, "at must be 86400 or earlier."},
        {"clip_add", {{"asset", "ten"}, {"track", "v1"}, {"at", -huge}}, "at must be 0 or later."},
        {"clip_add",
         {{"asset", "ten"}, {"track", "v1"}, {"in", huge}},
         "in must be within the file (0\u20130:10.00)."},
        {"clip_add",
         {{"asset", "ten"}, {"track", "v1"}, {"in", -huge}},
         "in must be within the file (0\u20130:10.00)."},
        {"clip_add", {{"asset", "ten"}, {"track", "v1"}, {"out", huge}}, accepted},
        {"clip_add",
         {{"asset", "ten"}, {"track", "v1"}, {"out", tiny}},
         "The clip would be shorter than 0.1 s."},
        {"clip_add", {{"asset", "ten"}, {"track", "v1"}, {"duration", huge}}, accepted},
        {"clip_add",
         {{"asset", "ten"}, {"track", "v1"}, {"duration", tiny}},
         "The clip would be shorter than 0.1 s."},
        {"placeholder_add", {{"name", "X"}, {"duration", huge}}, "duration must be 0.1 to 3600 seconds."},
        {"placeholder_add", {{"name", "X"}, {"duration", tiny}}, "duration must be 0.1 to 3600 seconds."},
        {"placeholder_add", {{"name", "X"}, {"at", huge}}, "at must be 86400 or earlier."},
        {"placeholder_add", {{"name", "X"}, {"at", -huge}}, accepted},
        {"clip_slip", {{"clip", "v1:1"}, {"to", huge}}, accepted},
        {"clip_slip", {{"clip", "v1:1"}, {"to", -huge}}, accepted},
        {"clip_slip", {{"clip", "v1:1"}, {"by", huge}}, accepted},
        {"clip_slip", {{"clip", "v1:1"}, {"by", -huge}}, accepted},
        {"clip_split", {{"clip", "v1:1"}, {"at", huge}}, "at must be 86400 or earlier."},
        {"clip_split",
         {{"clip", "v1:1"}, {"at", tiny}},
         "0:00.00 is not inside the clip (0:00.00\u20130:02.00) with 0.1 s to spare on each side."},
        {"clip_trim",
         {{"clip", "v1:1"}, {"start", -huge}},
         "The source only runs 0\u20130:10.00; asked for 0:00.00\u20130:03.00."},
        {"clip_trim", {{"clip", "v1:1"}, {"end", huge}}, "end must be 86400 or earlier."},
        {"clip_trim",
         {{"clip", "v1:1"}, {"in", -huge}},
         "The source only runs 0\u20130:10.00; asked for 0:00.00\u20130:03.00."},
        {"clip_trim", {{"clip", "v1:1"}, {"in", huge}}, "The clip would be shorter than 0.1 s."},
        {"clip_trim",
         {{"clip", "v1:1"}, {"out", huge}},
         "The source only runs 0\u20130:10.00; asked for 0:01.00\u2013768614336404564:39.04."},
        {"clip_trim", {{"clip", "v1:1"}, {"out", -huge}}, "The clip would be shorter than 0.1 s."},
        {"clip_move", {{"clip", "v1:1"}, {"to", huge}}, "to must be 86400 or earlier."},
        {"clip_move", {{"clip", "v1:1"}, {"to", -huge}}, "to must be 0 or later."},
        {"clip_move", {{"clip", "v1:1"}, {"to", tiny}}, accepted},
        {"text_add", {{"text", "Hi"}, {"size", huge}}, "size must be 8 to 240 points."},
        {"text_add", {{"text", "Hi"}, {"size", tiny}}, "size must be 8 to 240 points."},
        {"text_add", {{"text", "Hi"}, {"x", huge}}, accepted},
        {"text_add", {{"text", "Hi"}, {"y", -huge}}, accepted},
        {"text_add", {{"text", "Hi"}, {"at", huge}}, "at must be 86400 or earlier."},
        {"text_add", {{"text", "Hi"}, {"duration", huge}}, "duration must be 0.1 to 3600 seconds."},
        {"text_add", {{"text", "Hi"}, {"duration", tiny}}, "duration must be 0.1 to 3600 seconds."},
        {"text_set", {{"clip", "t1:1"}, {"size", -huge}}, "size must be 8 to 240 points."},
        {"text_set", {{"clip", "t1:1"}, {"x", -huge}}, accepted},
        {"text_set", {{"clip", "t1:1"}, {"y", huge}}, accepted},
        {"text_set", {{"clip", "t1:1"}, {"duration", huge}}, "duration must be 0.1 to 3600 seconds."},
        {"text_set", {{"clip", "t1:1"}, {"duration", tiny}}, "duration must be 0.1 to 3600 seconds."},
        {"track_set", {{"track", "v1"}, {"opacity", huge}}, "opacity is 0 to 1."},
        {"track_set", {{"track", "v1"}, {"opacity", -tiny}}, "opacity is 0 to 1."},
        {"track_set", {{"track", "v1"}, {"opacity", tiny}}, accepted},
        {"track_set", {{"track", "a1"}, {"volume", huge}}, accepted},
        {"track_set", {{"track", "a1"}, {"volume", -huge}}, accepted},
        {"captions_style", {{"track", "s1"}, {"offset", huge}}, accepted},
        {"captions_style", {{"track", "s1"}, {"offset", -huge}}, accepted},
        {"caption_edit",
         {{"bar", "s1:1"}, {"start", -huge}},
         "Those times overlap a neighbor; this bar can span 0:00.00\u20130:01.50."},
        {"caption_edit", {{"bar", "s1:1"}, {"end", huge}}, "end must be 86400 or earlier."},
        {"caption_edit", {{"bar", "s1:2"}, {"end", huge}}, "end must be 86400 or earlier."},
        {"caption_edit", {{"bar", "s1:2"}, {"start", huge}}, "start must be 86400 or earlier."},
        {"seek", {{"at", huge}}, "at must be 86400 or earlier."},
        {"seek", {{"at", "86400.5"}}, "at must be 86400 or earlier."},
        {"seek", {{"at", -huge}}, accepted},
        {"frame", {{"at", huge}}, "at must be 86400 or earlier."},
        {"frame", {{"at", "9999999:00"}}, "at must be 86400 or earlier."},
    };
    for (const auto &row : rows) {
        // Opened anew for every row. Accepted calls add, split, move or restyle things, and
        // without this the later rows would find v1:1 or s1:2 changed by the earlier ones.
        open(layout());
        // The parentheses matter: they join the space to the std::string first. Without them the
        // character would be added to the const char pointer, moving it 32 places along instead of
        // appending a space.
        const std::string shown = row.tool + (' ' + JSONValue(row.arguments).text().toStdString());
        if (row.refusal.isEmpty()) {
            // The state is inspected after the call returns, so what is checked is the project as
            // stored, not the tool's answer.
            const ToolResult result = call(QString::fromLatin1(row.tool), row.arguments);
            EXPECT_FALSE(result.isError) << shown << ": " << result.text.toStdString();
            EXPECT_EQ(outOfRange(state.project()), std::nullopt) << shown;
            // A project counts as savable when the document can produce its data; a value inside
            // every range above could still fail here.
            EXPECT_TRUE(ProjectDocument(state.project(), std::nullopt).data()) << shown;
        } else {
            expectRefused(QString::fromLatin1(row.tool), row.arguments, row.refusal);
        }
        // Asked after refusals as well as accepted calls, since either way the project must still
        // be printable.
        const ToolResult timeline = call(QStringLiteral("timeline"), {});
        const Result<JSONValue> printed = JSONValue::parse(timeline.text.toStdString());
        // The timeline must parse as JSON and be an object. JSON has no notation for infinity or
        // NaN, so a number that had overflowed on its way to the printer would show up here. The
        // parse is tested first, so members are not asked of a failed result.
        EXPECT_TRUE(printed && printed->members()) << shown;
    }
}

} // namespace
