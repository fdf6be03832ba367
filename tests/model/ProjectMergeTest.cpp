// Joining the editor's unsaved edits with a change written to the file elsewhere: what both sides
// did to different things is all kept, and what they did apart to one thing is a conflict.
#include "model/project/ProjectMerge.h"
#include "fixtures/Builders.h"
#include "model/project/ProjectDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Video 1, magnetic: A (0–2), B (2–4). Text 1: "Hello" (1–2). Audio 1: empty.
Project base()
{
    return make::project({make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                     {make::placeholder(0, 2, QStringLiteral("A")),
                                                      make::placeholder(2, 2, QStringLiteral("B"))})),
                          make::track(TrackKind::text, QStringLiteral("Text 1"), {make::text(1, 1, "Hello")}),
                          make::track(TrackKind::audio, QStringLiteral("Audio 1"))});
}

using Edit = std::function<void(Project &)>;

// Captures by value, since the returned edit runs after the arguments are gone. It takes track 1
// for the text track, which holds only while no track has been put in front of it.
Edit addText(double start, const QString &words)
{
    return [=](Project &project) {
        project.tracks[1].clips.append(make::text(start, 1, words));
        project.tracks[1].normalize();
    };
}

Edit setVolume(qsizetype clip, float volume)
{
    return [=](Project &project) { project.tracks[0].clips[clip].volume = volume; };
}

// The new slot's start of 0 is a filler: its index decides its place, and normalize() packs the
// track. With X at index 1 and Y at the end, the one-second slots merge to A 0–2, X 2–3, B 3–5 and
// Y from 5.
Edit insertSlot(qsizetype at, const QString &name)
{
    return [=](Project &project) {
        project.tracks[0].clips.insert(at, make::placeholder(0, 1, name));
        project.tracks[0].normalize();
    };
}

// Joins name and start, as in "B@1", so one comparison checks both the order and the packing.
QStringList slotNames(const Project &project)
{
    QStringList names;
    for (const Clip &clip : project.tracks[0].clips)
        names << clip.placeholderName.value_or(QString()) + QStringLiteral("@")
                + QString::number(clip.timelineStart);
    return names;
}

// Reads the text of every clip, so the track may hold text clips only.
QStringList words(const Track &track)
{
    QStringList all;
    for (const Clip &clip : track.clips)
        all << clip.text->text;
    return all;
}

QStringList words(const Project &project)
{
    return words(project.tracks[1]);
}

TEST(ProjectMerge, changesToDifferentThingsAreAllKeptAndOneThingChangedApartIsAConflict)
{
    const struct
    {
        const char *name;
        Edit mine;
        Edit theirs;
        // Conflicts are worded for people and compared exactly. A track renamed on both sides goes
        // by its name in mine, Titles and not Words.
        QStringList conflicts;
        // Left empty in the conflict cases, where only the conflict list is checked.
        std::function<void(const Project &)> check;
    } cases[] = {
        {"texts added on both sides",
         addText(3, "Mine"),
         addText(5, "Theirs"),
         {},
         [](const Project &p) { EXPECT_EQ(words(p), QStringList({"Hello", "Mine", "Theirs"})); }},
        {"a trim that ripples beside a level",
         setVolume(1, 0.5f),
         [](Project &p) {
             // Cutting A from 2 seconds to 1 pulls B's start from 2 to 1. So B moves on this side
             // while its volume changes on the other, and a move that comes from packing must not
             // count as a conflict.
             p.tracks[0].clips[0].sourceEnd = 1;
             p.tracks[0].normalize();
         },
         {},
         [](const Project &p) {
             EXPECT_EQ(slotNames(p), QStringList({"A@0", "B@1"}));
             EXPECT_FLOAT_EQ(p.tracks[0].clips[1].volume, 0.5f);
         }},
        {"an insert and an append on a magnetic track",
         insertSlot(2, "Y"),
         insertSlot(1, "X"),
         {},
         [](const Project &p) { EXPECT_EQ(slotNames(p), QStringList({"A@0", "X@2", "B@3", "Y@5"})); }},
        {"a track removed on one side",
         [](Project &) {},
         [](Project &p) { p.tracks.removeLast(); },
         {},
         [](const Project &p) { EXPECT_EQ(p.tracks.size(), 2); }},
        {"the brief and the canvas",
         [](Project &p) { p.aspect = AspectPreset::square; },
         [](Project &p) { p.brief = QStringLiteral("Coffee"); },
         {},
         [](const Project &p) {
             EXPECT_EQ(p.aspect, AspectPreset::square);
             EXPECT_EQ(p.brief, QStringLiteral("Coffee"));
         }},
        {"one change made on both sides",
         setVolume(0, 0.5f),
         setVolume(0, 0.5f),
         {},
         [](const Project &p) { EXPECT_FLOAT_EQ(p.tracks[0].clips[0].volume, 0.5f); }},
        {"one clip changed apart", setVolume(0, 0.5f), setVolume(0, 0.25f), {"a clip on Video 1"}, {}},
        // Both stay at their times: the other side's moves to a text track of its own above.
        {"texts added at one spot",
         [](Project &p) {
             // Has to run before the insert below, which shifts the text track from index 1 to 2.
             addText(3, "Mine")(p);
             p.tracks.insert(0, make::track(TrackKind::text, QStringLiteral("Text 2")));
         },
         [](Project &p) {
             // Theirs covers 3.5–4.5 and overlaps Mine at 3–4; Theirs too covers 3.8–4.8 and
             // overlaps both. Each therefore needs a track of its own, and the new names go on
             // from Text 2, which mine has already taken.
             addText(3.5, "Theirs")(p);
             addText(3.8, "Theirs too")(p);
         },
         {},
         [](const Project &p) {
             QStringList names;
             for (const Track &track : p.tracks)
                 names << track.name + QStringLiteral(": ")
                         + (track.kind == TrackKind::text ? words(track).join(u',') : QString());
             EXPECT_EQ(names,
                       QStringList({"Text 2: ", "Video 1: ", "Text 3: Theirs too", "Text 4: Theirs",
                                    "Text 1: Hello,Mine", "Audio 1: "}));
             // The clip keeps its time to the fraction; moving it to free room on Text 1 would
             // have changed it.
             EXPECT_EQ(p.tracks[2].clips[0].timelineStart, 3.8);
         }},
        {"a clip added to a track the other removed",
         [](Project &p) { p.tracks[2].clips.append(make::placeholder(0, 1)); },
         [](Project &p) { p.tracks.removeLast(); },
         {"a clip on the removed track Audio 1"},
         {}},
        {"a track renamed apart",
         [](Project &p) { p.tracks[1].name = QStringLiteral("Titles"); },
         [](Project &p) { p.tracks[1].name = QStringLiteral("Words"); },
         {"the track Titles"},
         {}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Both sides are copies of one project, so their tracks and clips start out with the same
        // ids and can be matched.
        const Project start = base();
        Project mine = start;
        Project theirs = start;
        test.mine(mine);
        test.theirs(theirs);
        // The order is mine's base, mine, theirs' base, theirs. Here both sides share one base.
        const ProjectMerge merged = ProjectMerge::of({start, mine, start, theirs});
        EXPECT_EQ(merged.conflicts, test.conflicts);
        if (test.check)
            test.check(merged.project);
    }
}

// The disk's side is compared with the file as read back, so values that do not survive the trip
// through the document unchanged never read as its edits.
TEST(ProjectMerge, eachSideIsComparedWithItsOwnBase)
{
    const Project start = base();
    Project mine = start;
    mine.tracks[0].clips[0].volume = 0.5f;
    Project theirsBase = start;
    // Stands for the volume as the file gave it back. Measured against start, theirs would seem to
    // have set 0.4999 where mine set 0.5, a conflict; against its own base it changed no volume.
    theirsBase.tracks[0].clips[0].volume = 0.4999f;
    Project theirs = theirsBase;
    addText(5, "Theirs")(theirs);

    const ProjectMerge merged = ProjectMerge::of({start, mine, theirsBase, theirs});
    EXPECT_TRUE(merged.conflicts.isEmpty()) << merged.conflicts.join(", ").toStdString();
    EXPECT_FLOAT_EQ(merged.project.tracks[0].clips[0].volume, 0.5f);
    // The real edit on the disk's side, the added text, still has to come through.
    EXPECT_EQ(words(merged.project), QStringList({"Hello", "Theirs"}));
}

} // namespace
