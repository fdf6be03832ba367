// The template of a project: its first video and audio tracks as slots, every text clip as a text
// with its look, times to the millisecond, nothing else.
#include "fixtures/Builders.h"
#include "templates/Template.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the reverse direction, from an edited Project to a reusable Template. Projects are
// assembled with the make:: builders, passed to Template::fromProject and compared with a Template
// written out by hand. This helper and item() below form a pair: the style name and size set here
// are what item() expects back, so they have to change together. The later tests narrow in on
// which track counts as first, how equal starts are ordered and how numbers are rounded.
TextOverlay overlay(const QString &words, double x, double y)
{
    TextOverlay text;
    text.text = words;
    text.x = x;
    text.y = y;
    text.style.name = u"Strong"_s;
    text.style.fontSize = 72.5;
    return text;
}

// The size is 73 because overlay() sets 72.5 and sizes round to whole points. Leaving uppercase
// out means the template should not carry the field.
Template::TextItem item(const QString &words, double start, double duration, double x, double y,
                        const char *color, std::optional<bool> uppercase = std::nullopt)
{
    return {words, start, duration, u"Strong"_s, x, y, 73, QString::fromLatin1(color), uppercase};
}

// Without a name the result equals a default Template, so nothing is invented for an empty
// project.
TEST(TemplateFromProject, ANamedProjectWithoutTracksGivesEmptyLists)
{
    Template expected;
    expected.name = u"Empty"_s;
    EXPECT_EQ(Template::fromProject(Project {}, u"Empty"_s), expected);
    EXPECT_EQ(Template::fromProject(Project {}, std::nullopt), Template {});
}

TEST(TemplateFromProject, TakesTheFirstVideoAndAudioTracksAndEveryText)
{
    const MediaAsset beach = make::asset(MediaKind::video, 20, u"beach.mov"_s);
    const MediaAsset song = make::asset(MediaKind::audio, 60, u"song.m4a"_s);

    Clip hook = make::placeholder(0, 3, u"Hook"_s);
    hook.placeholderNote = u"Tight, to camera"_s;
    Clip unnamedSlot = make::placeholder(3, 1, std::nullopt);
    // Placed at 1.23456 and playing 4.5 to 6.5004 of the file: the start becomes 1.235 and the
    // length 2.0004 becomes 2. Where in the file it played is not kept.
    const Clip media = make::sourceClip(beach.id, 1.23456, 4.5, 6.5004);
    const Clip lost = make::clip(9, 2);

    TextOverlay white = overlay(u"Hello"_s, 0.5, 0.2);
    TextOverlay halfWhite = overlay(u"Early"_s, 0.12345, 0.87654);
    halfWhite.style.textColor.alpha = 0.5;
    halfWhite.style.uppercase = true;
    const TextOverlay sameStart = overlay(u"Same start"_s, 0.5, 0.5);
    const TextOverlay laterTrack = overlay(u"Later track"_s, 0.5, 0.5);

    // The text tracks lie apart and out of time order, so the result shows that both are gathered
    // and sorted by start. The placeholder on the second text track has no words to give and is
    // passed over, as are the second video and audio tracks.
    Project project = make::project({
        make::track(TrackKind::text, {make::text(1, 2, white), make::text(2, 1, sameStart)}),
        make::track(TrackKind::subtitles),
        make::track(
            TrackKind::text,
            {make::text(0.5, 1, halfWhite), make::text(2, 1.00049, laterTrack), make::placeholder(0.1, 1)}),
        make::track(TrackKind::video, {hook, unnamedSlot, media, lost}),
        make::track(TrackKind::video, {make::placeholder(0, 5, u"Second track"_s)}),
        make::track(TrackKind::audio, {make::sourceClip(song.id, 0, 10, 20)}),
        make::track(TrackKind::audio, {make::placeholder(0, 5, u"Second audio"_s)}),
    });
    // Clips refer to their media by id only, so the assets have to be registered for "beach.mov"
    // and "song.m4a" to appear as slot names.
    project.assets.insert(beach.id, beach);
    project.assets.insert(song.id, song);

    Template expected;
    expected.name = u"My video"_s;
    // Slots keep the order of the clips in their track, not of their starts: 3 comes before 1.235.
    // Clips with no name to offer are called "Clip".
    expected.video = {{u"Hook"_s, 0, 3, u"Tight, to camera"_s},
                      {u"Clip"_s, 3, 1, std::nullopt},
                      {u"beach.mov"_s, 1.235, 2, std::nullopt},
                      {u"Clip"_s, 9, 2, std::nullopt}};
    expected.audio = {{u"song.m4a"_s, 0, 10, std::nullopt}};
    // An alpha of 0.5 is written as 80 after the colour, while an opaque colour has no alpha
    // digits. "Same start" and "Later track" both start at 2 and keep their track order.
    expected.texts
        = {item(u"Early"_s, 0.5, 1, 0.123, 0.877, "#FFFFFF80", true),
           item(u"Hello"_s, 1, 2, 0.5, 0.2, "#FFFFFF"), item(u"Same start"_s, 2, 1, 0.5, 0.5, "#FFFFFF"),
           item(u"Later track"_s, 2, 1, 0.5, 0.5, "#FFFFFF")};

    const Template made = Template::fromProject(project, u"My video"_s);
    EXPECT_EQ(made, expected);
    const Result<QByteArray> data = made.data();
    ASSERT_TRUE(data.ok());
    // Of four texts only one is uppercase, so the unset fields are left out of the data instead of
    // being written as false or null.
    EXPECT_EQ(data->count("\"uppercase\""), 1);
    // The closing quote in the search string keeps "#FFFFFF80" from matching, which leaves three
    // of the four texts.
    EXPECT_EQ(data->count("\"color\" : \"#FFFFFF\""), 3);
}

// "First" is the order of the track list, the order the timeline shows from the top, where v1 and
// template import point too: a free track above the magnetic main track is the first video track.
TEST(TemplateFromProject, TheTopVideoRowIsTheFirstVideoTrackEvenAboveTheMainTrack)
{
    // The slot here starts at 1 and the main track's at 0, so choosing by earliest start instead
    // of list position would give the wrong track.
    Track overlay = make::track(TrackKind::video, u"Overlay"_s, {make::placeholder(1, 2, u"B-roll"_s)});
    const Track main
        = make::magnetic(make::track(TrackKind::video, u"Video 1"_s, {make::placeholder(0, 5, u"Main"_s)}));
    const Template made = Template::fromProject(make::project({overlay, main}), std::nullopt);
    ASSERT_EQ(made.video.size(), 1);
    EXPECT_EQ(made.video.first().name, u"B-roll"_s);
}

// Two texts start at 2 s, and the one from the earlier track has to come first, so the sort by
// start has to be stable. The second track lists its 2 s text before its 0.5 s one, which shows
// that order within a track does not override time.
TEST(TemplateFromProject, EqualStartsKeepTrackOrder)
{
    const Project project = make::project({
        make::track(TrackKind::text,
                    {make::text(1, 1, u"first track, 1 s"_s), make::text(2, 1, u"first track, 2 s"_s)}),
        make::track(TrackKind::text,
                    {make::text(2, 1, u"second track, 2 s"_s), make::text(0.5, 1, u"second track, 0.5 s"_s)}),
    });
    QStringList order;
    for (const Template::TextItem &text : Template::fromProject(project, std::nullopt).texts)
        order.append(text.text);
    EXPECT_EQ(order,
              QStringList({u"second track, 0.5 s"_s, u"first track, 1 s"_s, u"first track, 2 s"_s,
                           u"second track, 2 s"_s}));
}

// 0.0125 s is 12.5 ms and becomes 13, while -12.5 becomes -13. Rounding halves to even would give
// 12, and rounding them upwards would give -12 for the negative value.
TEST(TemplateFromProject, RoundsMillisecondsAndSizesHalfAwayFromZero)
{
    const struct
    {
        double value;
        double milliseconds;
    } cases[] = {{1.23456, 1.235}, {2.0004, 2}, {0.0125, 0.013}, {-0.0125, -0.013}, {-1.0004, -1}};
    for (const auto &row : cases) {
        const Project project
            = make::project({make::track(TrackKind::video, {make::placeholder(row.value, 1)})});
        EXPECT_DOUBLE_EQ(*Template::fromProject(project, std::nullopt).video.first().start, row.milliseconds)
            << row.value;
    }
    // Sizes follow the same rule at whole points: 72.5 gives 73 and 0.5 gives 1, where rounding
    // halves to even would give 72 and 0.
    for (const auto &[size, rounded] : {std::pair {72.5, 73.0}, {72.49, 72.0}, {0.5, 1.0}}) {
        TextOverlay text;
        text.style.fontSize = size;
        const Project project = make::project({make::track(TrackKind::text, {make::text(0, 1, text)})});
        EXPECT_EQ(Template::fromProject(project, std::nullopt).texts.first().size, rounded) << size;
    }
}

} // namespace
