// A file written by hand or by another program may hold any number and any length of text: it
// still opens, with each value brought within what the edits keep, and the reading says which kinds
// it brought in, so that no later, unrelated edit changes them without a word.
#include "model/project/ProjectRanges.h"
#include "fixtures/Builders.h"
#include "model/overlays/TextLengths.h"
#include "model/overlays/TextLimits.h"
#include "model/project/Levels.h"
#include "model/project/ProjectDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One video track with a placeholder, one text track with a text, one subtitles track with a bar.
Project sample()
{
    // The order and count of tracks matter: the helpers and cases below reach the placeholder at
    // tracks[0], the text at tracks[1] and the captions at tracks[2] by fixed index. Each value
    // starts in range, which the "in range" case relies on when it expects an empty list of kinds.
    return make::project(
        {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 2)}),
         make::track(TrackKind::text, QStringLiteral("Text 1"), {make::text(0, 2, QStringLiteral("Title"))}),
         make::subtitles(QStringLiteral("Subtitles"),
                         {make::barOf({make::word(QStringLiteral("Hi"), 0, 1)})})});
}

// Hands back a reference into the project, so a case can write the stored value in place and later
// check the value read through the same path.
Clip &placeholder(Project &project)
{
    return project.tracks[0].clips[0];
}

// Dereferences the clip's optional text, so it may be used only while tracks[1] still starts with
// a text clip.
TextOverlay &text(Project &project)
{
    return *project.tracks[1].clips[0].text;
}

// Takes the project through its bytes and back, since the holding under test happens on reading.
// Writing must accept the out-of-range values as they are. If it fails, the failure is recorded
// and an empty array is read instead, so the missing bytes are never dereferenced.
Result<ProjectDocument> readBack(const Project &project)
{
    const Result<QByteArray> bytes = ProjectDocument(project, std::nullopt).data();
    EXPECT_TRUE(bytes.ok());
    return ProjectDocument::read(bytes ? *bytes : QByteArray());
}

TEST(ProjectRanges, ReadingBringsEachValueWithinItsRangeAndSaysWhich)
{
    // Longer than each limit it is measured against below, so one string serves for names, notes,
    // captions and the brief.
    const QString huge(100000, u'w');
    // A case changes the sample before it is written, then checks the project that was read. The
    // kinds are the exact list the reading must report, in order.
    const struct
    {
        const char *name;
        std::function<void(Project &)> stored;
        std::function<bool(Project &)> read;
        QStringList kinds;
    } cases[] = {
        {"in range", [](Project &) {}, [](Project &) { return true; }, {}},
        {"offset",
         [](Project &p) { placeholder(p).transform.offsetX = 1e306; },
         [](Project &p) { return placeholder(p).transform.offsetX == ClipTransform::maxOffset; },
         {QStringLiteral("clip framing")}},
        {"scale and crop",
         [](Project &p) {
             // Both values belong to one kind, so it is reported once. The scale is raised to its
             // lowest value, -3 to 0.05, and the crop is lowered to its highest, 0.9 to 0.45.
             placeholder(p).transform.scale = -3;
             placeholder(p).transform.cropTop = 0.9;
         },
         [](Project &p) {
             return placeholder(p).transform.scale == 0.05 && placeholder(p).transform.cropTop == 0.45;
         },
         {QStringLiteral("clip framing")}},
        {"clip level",
         [](Project &p) { placeholder(p).volume = 40; },
         [](Project &p) { return placeholder(p).volume == kMaxClipVolume; },
         {QStringLiteral("clip levels")}},
        {"track level and opacity",
         [](Project &p) {
             // One value lies below its range and one above, so both ends are tried: -1 becomes 0
             // and 7 becomes 1.
             p.tracks[0].volume = -1;
             p.tracks[0].opacity = 7;
         },
         [](Project &p) { return p.tracks[0].volume == 0 && p.tracks[0].opacity == 1; },
         {QStringLiteral("track levels and opacity")}},
        {"text centre and size",
         [](Project &p) {
             text(p).x = 1e306;
             text(p).style.fontSize = 1e306;
         },
         [](Project &p) {
             return text(p).x == TextLimits::kMaxCentre && text(p).style.fontSize == TextLimits::kMaxFontSize;
         },
         {QStringLiteral("text positions and sizes")}},
        {"every kind of text",
         [&](Project &p) {
             // Fills the text fields of each track and the brief at once. They are cut to
             // different limits but must be reported as a single kind.
             p.tracks[0].name = huge;
             placeholder(p).placeholderName = huge;
             placeholder(p).placeholderNote = huge;
             text(p).text = huge;
             p.tracks[2].subtitles->bars[0].text = huge;
             p.tracks[2].subtitles->bars[0].words[0].text = huge;
             p.brief = huge;
         },
         [](Project &p) {
             // The note of a placeholder is held to the limit of a brief, not of a name, and a
             // single word may be as long as a whole caption bar.
             const SubtitleData &captions = *p.tracks[2].subtitles;
             return p.tracks[0].name.size() == TextLengths::name
                 && placeholder(p).placeholderName->size() == TextLengths::name
                 && placeholder(p).placeholderNote->size() == TextLengths::brief
                 && text(p).text.size() == TextLengths::onScreenText
                 && captions.bars[0].text.size() == TextLengths::captionBar
                 && captions.bars[0].words[0].text.size() == TextLengths::captionBar
                 && p.brief->size() == TextLengths::brief;
         },
         {QStringLiteral("text lengths")}},
        {"a brief of megabytes, cut while it is read",
         [](Project &p) { p.brief = QStringLiteral("\"\\\n\U0001F600é").repeated(1 << 20); },
         [](Project &p) {
             // The repeated piece is six UTF-16 units long, as the emoji takes two, so about 6.3
             // million units are stored. It mixes a quote, a backslash and a line break, which
             // JSON must escape, with characters outside ASCII. The nine units compared run past
             // the first piece into the second, which shows that the escapes are undone and
             // nothing is lost between pieces.
             return p.brief->size() == TextLengths::brief
                 && p.brief->startsWith(QStringLiteral("\"\\\n\U0001F600é\"\\\n"));
         },
         {QStringLiteral("text lengths")}},
        {"several kinds, named once each in a fixed order",
         [](Project &p) {
             // The text is changed first, yet clip framing is expected first in the list: the
             // order does not follow the edits. Two framing values out of range still give one
             // entry.
             text(p).y = -9;
             placeholder(p).transform.offsetY = -11;
             placeholder(p).transform.offsetX = 12;
         },
         [](Project &p) {
             return text(p).y == TextLimits::kMinCentre && placeholder(p).transform.offsetY == -10;
         },
         {QStringLiteral("clip framing"), QStringLiteral("text positions and sizes")}},
    };
    // Each case starts from a new sample, so no change carries over to the next.
    for (const auto &c : cases) {
        Project stored = sample();
        c.stored(stored);
        Result<ProjectDocument> read = readBack(stored);
        // Stops the test here on failure, because the lines below use the value of the result.
        ASSERT_TRUE(read.ok()) << c.name << read.error().message.toStdString();
        EXPECT_TRUE(c.read(read.value().project)) << c.name;
        // Compares whole lists, so an extra kind, a repeated one or a different order fails too.
        EXPECT_EQ(read->heldToRanges, c.kinds) << c.name;

        // What was read is what the edits keep: holding it again changes nothing.
        Project again = read->project;
        EXPECT_TRUE(ProjectRanges::hold(again).isEmpty()) << c.name;
        // The report alone is not enough: a value changed without being reported would show only
        // in this comparison.
        EXPECT_EQ(again, read->project) << c.name;
    }
}

} // namespace
