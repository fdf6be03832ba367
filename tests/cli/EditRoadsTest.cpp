// The same edit asked by the command line's tool and by the command the window runs (the
// timeline's drag release, a menu item), on the same project: both leave the same project, or
// refuse with the same sentence, except where each road has words of its own (for a locked track,
// and for a text that would run into the next one).
#include "ToolMedia.h"
#include "ToolTest.h"
#include "editor/commands/AddTrackCommand.h"
#include "editor/state/RefusalAlert.h"
#include "media/clips/ClipCommands.h"
#include "media/clips/MoveCommand.h"
#include "media/clips/PlaceholderCommands.h"
#include "media/clips/TrimCommand.h"
#include "model/Try.h"
#include "model/project/ClipTransform.h"

#include <QCoroTask>

#include <functional>

namespace {

// The clips of the layout, by the names the rows use.
struct Layout
{
    // Video 1, magnetic: A 0–3, B 3–5 (playing 2–4 of the file), C 5–9.
    Clip a = make::sourceClip(kMovie.id, 0, 0, 3);
    Clip b = make::sourceClip(kMovie.id, 0, 2, 4);
    Clip c = make::sourceClip(kMovie.id, 0, 1, 5);
    // Video 2, free: the photo D 1–4 and the placeholder P 6–8.
    Clip d = make::sourceClip(kPhoto.id, 1, 0, 3);
    Clip p = make::placeholder(6, 2);
    // Audio 1, free: T 0–2.
    Clip t = make::sourceClip(kTone.id, 0, 0, 2);
    // Titles, free: X 0–2 and Y 4–6.
    Clip x = make::text(0, 2, QStringLiteral("Hello"));
    Clip y = make::text(4, 2, QStringLiteral("Bye"));
    // Held, a locked video track: H 0–1.
    Clip h = make::clip(kMovie.id, 0, 1);

    Project project() const
    {
        return make::project(
            {
                make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"), {a, b, c})),
                make::track(TrackKind::video, QStringLiteral("Video 2"), {d, p}),
                make::track(TrackKind::audio, QStringLiteral("Audio 1"), {t}),
                make::track(TrackKind::text, QStringLiteral("Titles"), {x, y}),
                make::locked(make::track(TrackKind::video, QStringLiteral("Held"), {h})),
                make::subtitles(QStringLiteral("Subtitles"), {}),
            },
            {kMovie, kPhoto, kTone});
    }
};

using WindowRoad = std::function<Result<void>(AppState &, const Project &)>;

struct Row
{
    QString tool;
    JSONValue::Object arguments;
    WindowRoad window;
    // Empty when the edit goes through.
    QString sentence = {};
    // The window's own words, where they differ.
    std::optional<QString> windowSentence = std::nullopt;
};

QUuid trackID(const Project &project, qsizetype index)
{
    return project.tracks.at(index).id;
}

WindowRoad moving(const QUuid &clipID, qsizetype track, double to, std::optional<qsizetype> slot = {})
{
    return [=](AppState &state, const Project &project) {
        return moveClip(state, ClipMove {clipID, trackID(project, track), to, slot});
    };
}

WindowRoad trimming(ClipTrim trim)
{
    return [=](AppState &state, const Project &) { return trimClip(state, trim); };
}

WindowRoad adding(qsizetype track, double at)
{
    return [=](AppState &state, const Project &project) {
        return addPlaceholder(state, trackID(project, track), at);
    };
}

WindowRoad splitting(const QUuid &clipID, double at)
{
    return [=](AppState &state, const Project &) -> Result<void> {
        TRY(splitClip(state, ClipSplit {clipID, std::nullopt, at}));
        return {};
    };
}

// The track menus' and the add button's new track.
WindowRoad addingTrack(NewTrack track)
{
    return [=](AppState &state, const Project &) -> Result<void> {
        addTrack(state, track);
        return {};
    };
}

// The timeline's drop of a clip on a slot; the slot is as long as the clips dropped in the rows,
// so no question is asked.
WindowRoad replacing(const QUuid &slotID, const QUuid &sourceID)
{
    return [=](AppState &state, const Project &) {
        return QCoro::waitFor(replacePlaceholder(state, slotID, sourceID));
    };
}

// The inspector's level slider and framing controls, let go at the value: they change the
// selected clip and pass over one they may not change without a word.
WindowRoad leveling(const QUuid &clipID, float volume)
{
    return [=](AppState &state, const Project &) -> Result<void> {
        state.select(clipID);
        setSelectedClipVolume(state, volume, false);
        return {};
    };
}

WindowRoad scaling(const QUuid &clipID, double scale)
{
    return [=](AppState &state, const Project &) -> Result<void> {
        state.select(clipID);
        ClipTransform transform;
        transform.scale = scale;
        setSelectedTransform(state, transform, false);
        return {};
    };
}

const QString kHeldByTool = QStringLiteral("Held (v3) is locked. Unlock it with track_set first.");
const QString kHeldInWindow
    = QStringLiteral("Held is locked. Unlock it from its header, panel or context menu to edit it.");

// Tracks and clips that a road made get ids of their own: they are compared by everything else.
Project withoutNewIDs(Project project, const Project &before)
{
    for (Track &track : project.tracks) {
        if (!before.track(track.id))
            track.id = QUuid();
        for (Clip &clip : track.clips) {
            if (!before.locate(clip.id))
                clip.id = QUuid();
        }
    }
    return project;
}

struct EditRoads : ToolTest
{
    // The outcome of one road: the project it left, and its sentence.
    std::pair<Project, QString> byTool(const Project &project, const Row &row)
    {
        open(project);
        const ToolResult result = call(row.tool, row.arguments);
        return {withoutNewIDs(state.project(), project), result.isError ? result.text : QString()};
    }

    // The sentence is the one the window's alert shows.
    std::pair<Project, QString> byWindow(const Project &project, const Row &row)
    {
        open(project);
        state.errorMessage.set(std::nullopt);
        showRefusal(state, row.window(state, project));
        return {withoutNewIDs(state.project(), project), state.errorMessage().value_or(QString())};
    }
};

TEST_F(EditRoads, bothRoadsMakeTheSameEditOrRefuseWithTheSameSentence)
{
    const Layout l;
    const Row rows[] {
        // Moves along a track and across tracks.
        {"clip_move", {{"clip", "v1:1"}, {"to", 4.5}}, moving(l.a.id, 0, 4.5)},
        {"clip_move", {{"clip", "v1:3"}, {"to", 0}}, moving(l.c.id, 0, 0)},
        {"clip_move", {{"clip", "v2:1"}, {"to", 5}}, moving(l.d.id, 1, 5)},
        {"clip_move", {{"clip", "v2:1"}, {"to", 0}, {"track", "v1"}}, moving(l.d.id, 0, 0)},
        {"clip_move", {{"clip", "v2:2"}, {"to", 10}, {"track", "v1"}}, moving(l.p.id, 0, 10)},
        {"clip_move", {{"clip", "v1:1"}, {"to", 12}, {"track", "a1"}}, moving(l.a.id, 2, 12)},
        {"clip_move",
         {{"clip", "a1:1"}, {"to", 0}, {"track", "v2"}},
         moving(l.t.id, 1, 0),
         "tone is audio; it cannot go on a video track."},
        {"clip_move",
         {{"clip", "v2:1"}, {"to", 0}, {"track", "a1"}},
         moving(l.d.id, 2, 0),
         "A photo cannot go on an audio track."},
        {"clip_move",
         {{"clip", "v2:2"}, {"to", 0}, {"track", "a1"}},
         moving(l.p.id, 2, 0),
         "A placeholder stays on its kind of track."},
        {"clip_move",
         {{"clip", "t1:1"}, {"to", 0}, {"track", "v2"}},
         moving(l.x.id, 1, 0),
         "Text clips live on text tracks and media clips on video or audio tracks."},
        {"clip_move",
         {{"clip", "v1:1"}, {"to", 0}, {"track", "s1"}},
         moving(l.a.id, 5, 0),
         "Subtitles holds subtitle bars, not clips."},
        {"clip_move",
         {{"clip", "v2:1"}, {"to", 86399}},
         moving(l.d.id, 1, 86399),
         "The clip's end must be 86400 or earlier."},
        {"clip_move",
         {{"clip", "v1:1"}, {"to", 0}, {"track", "v3"}},
         moving(l.a.id, 4, 0),
         kHeldByTool,
         kHeldInWindow},
        {"clip_move", {{"clip", "v3:1"}, {"to", -1}}, moving(l.h.id, 4, -1), kHeldByTool, kHeldInWindow},
        // Trims on free and magnetic tracks.
        {"clip_trim", {{"clip", "v2:1"}, {"end", 5}}, trimming({l.d.id, {}, 5, {}, {}})},
        {"clip_trim", {{"clip", "v1:2"}, {"end", 4}}, trimming({l.b.id, {}, 4, {}, {}})},
        {"clip_trim", {{"clip", "v1:2"}, {"start", 3.5}}, trimming({l.b.id, 3.5, {}, {}, {}})},
        {"clip_trim", {{"clip", "v2:2"}, {"out", 3600}}, trimming({l.p.id, {}, {}, {}, 3600})},
        {"clip_trim",
         {{"clip", "v2:1"}, {"end", 7}},
         trimming({l.d.id, {}, 7, {}, {}}),
         "That would overlap a neighbor; this clip can span 0:00.00\u20130:06.00."},
        {"clip_trim",
         {{"clip", "v2:1"}, {"out", 61}},
         trimming({l.d.id, {}, {}, {}, 61}),
         "The source only runs 0\u20131:00.00; asked for 0:00.00\u20131:01.00."},
        {"clip_trim",
         {{"clip", "a1:1"}, {"in", 1.95}},
         trimming({l.t.id, {}, {}, 1.95, {}}),
         "The clip would be shorter than 0.1 s."},
        {"clip_trim",
         {{"clip", "v1:2"}, {"out", 3600}},
         trimming({l.b.id, {}, {}, {}, 3600}),
         "The source only runs 0\u20130:10.00; asked for 0:02.00\u201360:00.00."},
        {"clip_trim",
         {{"clip", "v2:2"}, {"start", 84000}, {"in", 0}, {"out", 3600}},
         trimming({l.p.id, 84000, {}, 0, 3600}),
         "end must be 86400 or earlier."},
        {"clip_trim",
         {{"clip", "v3:1"}, {"end", 0.5}},
         trimming({l.h.id, {}, 0.5, {}, {}}),
         kHeldByTool,
         kHeldInWindow},
        // A text's length: the timeline's edge drag, and text_set in words of its own.
        {"text_set", {{"clip", "t1:1"}, {"duration", 3}}, trimming({l.x.id, {}, 3, {}, {}})},
        {"text_set", {{"clip", "t1:1"}, {"duration", 4}}, trimming({l.x.id, {}, 4, {}, {}})},
        {"text_set", {{"clip", "t1:2"}, {"duration", 0.5}}, trimming({l.y.id, {}, 4.5, {}, {}})},
        {"text_set",
         {{"clip", "t1:1"}, {"duration", 4.01}},
         trimming({l.x.id, {}, 4.01, {}, {}}),
         "That would run into the next text on Titles; it can last up to 0:04.00.",
         "That would overlap a neighbor; this clip can span 0:00.00\u20130:04.00."},
        // Splits and slots.
        {"clip_split", {{"clip", "v1:2"}, {"at", 4}}, splitting(l.b.id, 4)},
        {"placeholder_add", {{"name", "Placeholder 2"}, {"track", "v2"}, {"at", 2}}, adding(1, 2)},
        {"placeholder_add",
         {{"name", "Placeholder 2"}, {"track", "v3"}, {"at", 2}},
         adding(4, 2),
         kHeldByTool,
         kHeldInWindow},
        // A clip dropped on a slot: from another track, and from the slot's own.
        {"clip_replace", {{"clip", "v2:2"}, {"with", "v1:1"}}, replacing(l.p.id, l.a.id)},
        {"clip_replace", {{"clip", "v2:2"}, {"with", "v2:1"}}, replacing(l.p.id, l.d.id)},
        {"clip_replace",
         {{"clip", "v2:2"}, {"with", "v3:1"}},
         replacing(l.p.id, l.h.id),
         kHeldByTool,
         kHeldInWindow},
        // The window offers no such drop and passes over one without a word.
        {"clip_replace",
         {{"clip", "v2:2"}, {"with", "a1:1"}},
         replacing(l.p.id, l.t.id),
         "tone is on a audio track; it cannot replace a clip on Video 2.",
         QString()},
        {"clip_replace",
         {{"clip", "v2:2"}, {"with", "t1:1"}},
         replacing(l.p.id, l.x.id),
         "text \u201CHello\u201D carries no file to bring along.",
         QString()},
        // New tracks, at the kind's place or on top.
        {"track_add", {{"kind", "video"}}, addingTrack({TrackKind::video})},
        {"track_add", {{"kind", "audio"}}, addingTrack({TrackKind::audio})},
        {"track_add", {{"kind", "text"}, {"top", true}}, addingTrack({TrackKind::text, 0})},
        {"track_add", {{"kind", "video"}, {"top", true}}, addingTrack({TrackKind::video, 0})},
        // Level and framing; the window passes over what it may not change without a word.
        {"clip_set", {{"clip", "v1:2"}, {"volume", 0.5}}, leveling(l.b.id, 0.5f)},
        {"clip_set", {{"clip", "a1:1"}, {"volume", 2}}, leveling(l.t.id, 2)},
        {"clip_set", {{"clip", "v2:1"}, {"scale", 1.5}}, scaling(l.d.id, 1.5)},
        {"clip_set", {{"clip", "v2:1"}, {"scale", 20}}, scaling(l.d.id, 20)},
        {"clip_set",
         {{"clip", "a1:1"}, {"scale", 2}},
         scaling(l.t.id, 2),
         "Scale, offset and crop apply to clips on video tracks.",
         QString()},
        {"clip_set", {{"clip", "v3:1"}, {"volume", 0.5}}, leveling(l.h.id, 0.5f), kHeldByTool, QString()},
    };
    const Project project = l.project();
    for (const Row &row : rows) {
        const std::string what
            = (row.tool + QLatin1Char(' ') + JSONValue(row.arguments).text()).toStdString();
        const auto [toolProject, toolSentence] = byTool(project, row);
        const auto [windowProject, windowSentence] = byWindow(project, row);
        EXPECT_EQ(toolSentence, row.sentence) << what;
        EXPECT_EQ(windowSentence, row.windowSentence.value_or(row.sentence)) << what;
        EXPECT_EQ(toolProject, windowProject) << what;
        EXPECT_EQ(toolProject == project, !row.sentence.isEmpty()) << what;
    }
}

} // namespace
