// Applying a template to a project value: where picture slots, sound slots and texts land, which
// tracks are made and which duck, how a text's look is resolved from the favourites, and the
// summary's line.
#include "templates/Template.h"

#include "fixtures/Builders.h"
#include "model/text/ColorText.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleStore.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Segment = Template::Segment;
using TextItem = Template::TextItem;

// Without a start the slot is meant for the end of its track. The last field, the note, stays
// empty.
Segment slot(const QString &name, std::optional<double> start, double duration)
{
    return {name, start, duration, std::nullopt};
}

// Style, size, colour, case and position stay unset, so a text made here takes all of them from
// defaults unless a test fills them in.
TextItem text(const QString &words, double start, double duration)
{
    TextItem item;
    item.text = words;
    item.start = start;
    item.duration = duration;
    return item;
}

CaptionStyle favorite(const QString &name, double size, bool uppercase)
{
    CaptionStyle style;
    style.id = QUuid::createUuid();
    style.name = name;
    style.fontSize = size;
    style.uppercase = uppercase;
    // All favourites share blue, so a text that sets its own colour can be told apart.
    style.textColor = {0, 0, 1, 1};
    return style;
}

// "Video 1: Hook@0, Point@3 | Text 1: Hi@0": every track from the top, with "*" after the name of
// a ducking audio track, and each clip's placeholder name or words with its start.
QString layout(const Project &project)
{
    QStringList tracks;
    for (const Track &track : project.tracks) {
        QStringList clips;
        for (const Clip &clip : track.clips) {
            // The words win over the placeholder's name, and "?" marks a clip that has neither.
            const QString label = clip.text ? clip.text->text : clip.placeholderName.value_or(u"?"_s);
            clips << u"%1@%2"_s.arg(label).arg(clip.timelineStart);
        }
        const QString ducking = track.kind == TrackKind::audio && track.ducks ? u"*"_s : QString();
        // A track without clips still shows its name and colon, which is why some expected layouts
        // contain "Audio 1: " with nothing after it.
        tracks << track.name + ducking + u": "_s + clips.join(u", "_s);
    }
    return tracks.join(u" | "_s);
}

// A project, the slots applied to it as one list of a template, and the layout they leave.
struct PlacingCase
{
    const char *what;
    Project project;
    QList<Segment> segments;
    QString expected;
};

// The fixture builds a new store of favourites for each test, and its `apply` passes that store
// on, so the tests name only the plan and the project.
struct TemplateApplyingTest : testing::Test
{
    // The keys belong to this test alone. The key has to be declared before the store, which is
    // built from it.
    const QString stylesKey = u"test.templateFavorites"_s;
    std::unique_ptr<StyleStore> store;

    void SetUp() override
    {
        // Whatever an earlier test or run saved under these keys is removed, so the store starts
        // from the three favourites below.
        for (const QString &key : {stylesKey, stylesKey + u".default"_s, stylesKey + u".seeded"_s})
            AppDefaults::store().remove(key);
        // The order matters: Classic comes first and is the fallback, and Strobe comes before
        // Strong, so that the prefix "Str", which fits both, has a defined winner.
        store = std::make_unique<StyleStore>(stylesKey, stylesKey + u".default"_s, stylesKey + u".seeded"_s,
                                             QList<CaptionStyle> {favorite(u"Classic"_s, 76, false),
                                                                  favorite(u"Strobe"_s, 90, false),
                                                                  favorite(u"Strong"_s, 120, true)});
    }

    // Applies each row's slots as the template's `list` and checks the layout, and that `count`
    // counts every clip that was placed.
    template<size_t N>
    void expectPlacing(const PlacingCase (&cases)[N], QList<Segment> Template::*list,
                       int Template::Summary::*count)
    {
        // The list and its counter are pointers to members, so one loop serves both picture and
        // sound slots.
        for (const PlacingCase &row : cases) {
            // The row's project is left as it was, because the count of added clips is the
            // difference between the two.
            Project project = row.project;
            Template plan;
            plan.*list = row.segments;
            const Template::Summary summary = apply(plan, project);
            EXPECT_EQ(layout(project), row.expected) << row.what;
            EXPECT_EQ(summary.*count, project.allClips().size() - row.project.allClips().size()) << row.what;
        }
    }

    Template::Summary apply(const Template &plan, Project &project) const
    {
        return plan.apply(project, *store);
    }
};

TEST_F(TemplateApplyingTest, PictureSlotsGoToTheFirstVideoTrackInPlacingOrder)
{
    // A track that is not magnetic, taken from 0 to 4. In the third row "early" asks for 1 but
    // finds that place occupied and moves to 4. "late" fits at 10 and ends at 12, where the slot
    // without a start follows.
    const Track free = make::track(TrackKind::video, u"Free"_s, {make::placeholder(0, 4, u"Old"_s)});
    // In the first row the starts only decide the order: b and c both ask for 2 and keep their
    // order, a follows with 5, and the one without a start comes last. The magnetic track then
    // packs them by length: b takes 0 to 3, c 3 to 4, a 4 to 5, so "none" lands at 5. In the last
    // row a start that is not a number is declined and not counted.
    const PlacingCase cases[] = {
        {"no video track: a magnetic one, by start and stable, then those without a start",
         make::project({make::track(TrackKind::audio, u"Audio 1"_s)}),
         {slot(u"a"_s, 5, 1), slot(u"none"_s, {}, 2), slot(u"b"_s, 2, 3), slot(u"c"_s, 2, 1)},
         u"Video 1: b@0, c@3, a@4, none@5 | Audio 1: "_s},
        {"magnetic: appended behind what is there, starts ignored",
         make::project(
             {make::magnetic(make::track(TrackKind::video, u"Main"_s, {make::placeholder(0, 4, u"Old"_s)}))}),
         {slot(u"a"_s, 10, 2)},
         u"Main: Old@0, a@4"_s},
        {"free: a start where there is room, none at the end, only the first video track",
         make::project({free, make::track(TrackKind::video, u"Second"_s)}),
         {slot(u"late"_s, 10, 2), slot(u"end"_s, {}, 1), slot(u"early"_s, 1, 2)},
         u"Free: Old@0, early@4, late@10, end@12 | Second: "_s},
        {"a slot the project declines is skipped",
         make::project({free}),
         {slot(u"lost"_s, std::numeric_limits<double>::quiet_NaN(), 2), slot(u"kept"_s, {}, 1)},
         u"Free: Old@0, kept@4"_s},
    };
    expectPlacing(cases, &Template::video, &Template::Summary::video);
    // The layout does not show whether a track is magnetic, so the newly made track is looked at
    // here.
    Project none = make::project({});
    Template plan;
    plan.video = {slot(u"a"_s, {}, 1)};
    (void)apply(plan, none);
    EXPECT_TRUE(none.tracks.first().isMagnetic);
}

TEST_F(TemplateApplyingTest, SoundSlotsFindTracksByPrefixAndTheMusicDucksUnderTheRest)
{
    // A clip from 0 to 30 leaves no room for a slot at 5, although the track has the fitting name.
    const Project busyMusic
        = make::project({make::track(TrackKind::audio, u"Music"_s, {make::placeholder(0, 30, u"Bed"_s)})});
    // Clips that only touch do not overlap: a ends at 10 where b starts, so both share one track.
    // A music track ducks only if there is other audio, so it has no star when alone, and it gains
    // one when a voiceover is added later. A new track is put before the ones already there. A
    // slot without a start goes to the end of the first audio track, here at 12.
    const PlacingCase cases[] = {
        {"slots of one prefix share a track while they do not overlap",
         make::project({}),
         {slot(u"Music: a"_s, 0, 10), slot(u"Music: b"_s, 10, 10)},
         u"Music: Music: a@0, Music: b@10"_s},
        {"voiceover, then music: the music goes before it and ducks",
         make::project({}),
         {slot(u"Voiceover: x"_s, 0, 30), slot(u"Music: y"_s, 0, 30)},
         u"Music*: Music: y@0 | Voiceover: Voiceover: x@0"_s},
        {"music, then voiceover: the voiceover goes before it, the music starts ducking",
         make::project({}),
         {slot(u"Music: y"_s, 0, 30), slot(u"Voiceover: x"_s, 0, 30)},
         u"Voiceover: Voiceover: x@0 | Music*: Music: y@0"_s},
        {"no colon: a track of the default name that does not duck",
         make::project({}),
         {slot(u"Music"_s, 0, 5)},
         u"Audio 1: Music@0"_s},
        {"a prefix of 20 characters names a track",
         make::project({}),
         {slot(u"Twenty characters ok: x"_s, 0, 5)},
         u"Twenty characters ok: Twenty characters ok: x@0"_s},
        {"a prefix of 21 characters names none",
         make::project({}),
         {slot(u"Background ambience b: rain"_s, 0, 5)},
         u"Audio 1: Background ambience b: rain@0"_s},
        {"every track busy: a new one even though one has the name",
         busyMusic,
         {slot(u"Music: z"_s, 5, 5)},
         u"Music*: Music: z@5 | Music: Bed@0"_s},
        {"without a start, at the end of the first audio track",
         make::project({make::track(TrackKind::audio, u"Audio 1"_s, {make::placeholder(0, 12, u"Take"_s)})}),
         {slot(u"Voiceover"_s, {}, 3)},
         u"Audio 1: Take@0, Voiceover@12"_s},
        {"without a start and without audio, at 0",
         make::project({}),
         {slot(u"Voiceover"_s, {}, 3)},
         u"Audio 1: Voiceover@0"_s},
    };
    expectPlacing(cases, &Template::audio, &Template::Summary::audio);
}

TEST_F(TemplateApplyingTest, TrackNamesAreShortPrefixesBeforeTheFirstColon)
{
    // The name is cut at the first colon, so "the pitch: part 2" does not matter, and white space
    // around the prefix is dropped. A prefix that is empty after trimming gives no name. The last
    // two rows mark the limit: 20 letters still pass, 21 do not.
    const struct
    {
        QString name;
        std::optional<QString> track;
    } cases[] = {
        {u"Music: upbeat lo-fi"_s, u"Music"_s},
        {u" \tVoiceover : the pitch: part 2"_s, u"Voiceover"_s},
        {u"Music"_s, std::nullopt},
        {u" : nothing"_s, std::nullopt},
        {u"Abcdefghijklmnopqrst: x"_s, u"Abcdefghijklmnopqrst"_s},
        {u"Abcdefghijklmnopqrstu: x"_s, std::nullopt},
    };
    for (const auto &row : cases)
        EXPECT_EQ(Template::trackName(row.name), row.track) << row.name.toStdString();
}

TEST_F(TemplateApplyingTest, OverlappingTextsStackOnNewTopTracksAndMagneticTextTracksGoFree)
{
    Project project = make::project({make::magnetic(make::track(TrackKind::text, u"Titles"_s)),
                                     make::track(TrackKind::video, u"Video 1"_s, {make::placeholder(0, 9)})});
    Template plan;
    // By start, A takes Titles from 0 to 4, B overlaps it and opens Text 2 for 2 to 6, and D
    // overlaps both and opens Text 3 until 3.5. C at 5 would also fit on Titles, but it goes to
    // the topmost track with room, which is Text 3.
    plan.texts = {text(u"C"_s, 5, 1), text(u"A"_s, 0, 4), text(u"B"_s, 2, 4), text(u"D"_s, 2.5, 1)};
    const Template::Summary summary = apply(plan, project);
    EXPECT_EQ(layout(project), u"Text 3: D@2.5, C@5 | Text 2: B@2 | Titles: A@0 | Video 1: Slot@0"_s);
    EXPECT_EQ(summary.texts, 4);
    // Texts have to stay at their own times, which a magnetic track that closes its gaps would not
    // allow.
    for (const Track &track : project.textTracks())
        EXPECT_FALSE(track.isMagnetic) << track.name.toStdString();

    // A template without texts must leave an existing text track as it is.
    Project untouched = make::project({make::magnetic(make::track(TrackKind::text, u"Titles"_s))});
    Template noTexts;
    noTexts.video = {slot(u"Hook"_s, {}, 3)};
    (void)apply(noTexts, untouched);
    EXPECT_TRUE(untouched.textTracks().first().isMagnetic);
}

TEST_F(TemplateApplyingTest, ATextTakesACopyOfItsFavoriteWithItsOwnLookOnTop)
{
    const auto styled = [](const QString &style) {
        TextItem item = text(u"Hi"_s, 0, 2);
        item.style = style;
        return item;
    };
    // Takes the item by value and returns the changed copy, so that a row of the table can be
    // written as one expression.
    const auto with = [](TextItem item, auto change) {
        change(item);
        return item;
    };
    const RGBAColor blue {0, 0, 1, 1}, red {1, 0, 0, 1};
    // A name matches without regard to case, and spaces and tabs around it are dropped, but a line
    // break is not, so "Strong" with one falls back to Classic. A prefix finds the first favourite
    // that fits. Sizes from 8 to 240 are taken; 7.9 and 241 are ignored rather than moved to the
    // limit. A colour that cannot be read is ignored as well.
    const struct
    {
        TextItem item;
        QString look;
        double size;
        RGBAColor color;
        bool uppercase;
        double x, y;
    } cases[] = {
        {text(u"Hi"_s, 0, 2), u"Classic"_s, 76, blue, false, 0.5, 0.5},
        {styled(u"strong"_s), u"Strong"_s, 120, blue, true, 0.5, 0.5},
        {styled(u"  Strong\t"_s), u"Strong"_s, 120, blue, true, 0.5, 0.5},
        {styled(u"Str"_s), u"Strobe"_s, 90, blue, false, 0.5, 0.5},
        {styled(u""_s), u"Classic"_s, 76, blue, false, 0.5, 0.5},
        {styled(u"Strong\n"_s), u"Classic"_s, 76, blue, false, 0.5, 0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.size = 8; }), u"Strong"_s, 8, blue, true, 0.5, 0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.size = 240; }), u"Strong"_s, 240, blue, true, 0.5,
         0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.size = 7.9; }), u"Strong"_s, 120, blue, true, 0.5,
         0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.size = 241; }), u"Strong"_s, 120, blue, true, 0.5,
         0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.color = u"#FF0000"_s; }), u"Strong"_s, 120, red, true,
         0.5, 0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.color = u"purple"_s; }), u"Strong"_s, 120, blue, true,
         0.5, 0.5},
        {with(styled(u"Strong"_s), [](TextItem &i) { i.uppercase = false; }), u"Strong"_s, 120, blue, false,
         0.5, 0.5},
        {with(text(u"Hi"_s, 0, 2),
              [](TextItem &i) {
                  // Positions, unlike sizes, are moved to the nearest limit: 2 becomes 1.25 and -1
                  // becomes -0.25.
                  i.x = 2;
                  i.y = -1;
              }),
         u"Classic"_s, 76, blue, false, 1.25, -0.25},
        {with(text(u"Hi"_s, 0, 2),
              [](TextItem &i) {
                  // A position slightly outside the picture is still within the limits and stays
                  // as given.
                  i.x = 0.1;
                  i.y = 1.1;
              }),
         u"Classic"_s, 76, blue, false, 0.1, 1.1},
    };
    // Kept for the last check. The looks of the rows are to be changed on the clip's copy, not on
    // the stored favourite.
    const QList<CaptionStyle> favorites = store->styles();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &row = cases[i];
        Project project = make::project({});
        Template plan;
        plan.texts = {row.item};
        (void)apply(plan, project);
        const std::string what = "row " + std::to_string(i);
        // This has to stop the test, since the next line takes the first clip without checking.
        ASSERT_EQ(project.allClips().size(), 1) << what;
        const TextOverlay overlay = *project.allClips().first().text;
        EXPECT_EQ(overlay.style.name, row.look) << what;
        EXPECT_EQ(overlay.style.fontSize, row.size) << what;
        // Colours are compared as hex text, which also makes a failure readable.
        EXPECT_EQ(ColorText::hex(overlay.style.textColor), ColorText::hex(row.color)) << what;
        EXPECT_EQ(overlay.style.uppercase, row.uppercase) << what;
        EXPECT_EQ(overlay.x, row.x) << what;
        EXPECT_EQ(overlay.y, row.y) << what;
    }
    EXPECT_EQ(store->styles(), favorites) << "the favourites are never changed";
}

TEST_F(TemplateApplyingTest, ClipsAreSlotsAndTextsOfAtLeastATenthOfASecond)
{
    Project project = make::project({});
    Template plan;
    // 0.05 is below the shortest length, so the clip is expected to last 0.1, for the slot as well
    // as for the text below.
    plan.video = {Segment {u"Hook"_s, std::nullopt, 0.05, u"Tight"_s}};
    plan.texts = {text(u"Two\nlines"_s, 1, 0.05)};
    (void)apply(plan, project);
    const Clip slotClip = project.videoTracks().first().clips.first();
    // The two fixed asset IDs tell a slot from a text, as neither has a media file behind it.
    EXPECT_EQ(slotClip.assetID, Clip::placeholderAssetID);
    EXPECT_EQ(slotClip.length(), 0.1);
    EXPECT_EQ(slotClip.placeholderNote, u"Tight"_s);
    EXPECT_EQ(slotClip.volume, 1.0f);
    const Clip textClip = project.textTracks().first().clips.first();
    EXPECT_EQ(textClip.assetID, Clip::textAssetID);
    EXPECT_EQ(textClip.length(), 0.1);
    EXPECT_EQ(textClip.text->text, u"Two\nlines"_s);
    // A text carries its words only in the overlay and must not look like a slot to be filled.
    EXPECT_EQ(textClip.placeholderName, std::nullopt);
}

// Apply trusts validation for sense only: words past the longest text are cut, never kept.
TEST_F(TemplateApplyingTest, WordsPastTheLongestTextAreCut)
{
    Project project = make::project({});
    Template plan;
    // 8 << 20 is 8388608 characters, built directly into the plan so that `apply` has to enforce
    // the limit itself.
    plan.texts = {text(QString(8 << 20, u'w'), 0, 3)};
    (void)apply(plan, project);
    EXPECT_EQ(project.textTracks().first().clips.first().text->text, QString(TextOverlay::maxLength, u'w'));
}

TEST_F(TemplateApplyingTest, UnknownStylesAreListedOnceInTheOrderMet)
{
    Project project = make::project({});
    Template plan;
    // "Sparkle" comes twice but is listed once, and "strong" is missing from the list because it
    // matches Strong despite the small letter.
    for (const QString &style : {u"Sparkle"_s, u"Bold"_s, u"Sparkle"_s, u"strong"_s}) {
        TextItem item = text(style, 0, 1);
        item.style = style;
        plan.texts << item;
    }
    const Template::Summary summary = apply(plan, project);
    EXPECT_EQ(summary.unknownStyles, QStringList({u"Sparkle"_s, u"Bold"_s}));
    // An unknown style does not cost the text its place; all four are added.
    EXPECT_EQ(summary.texts, 4);
}

TEST(TemplateSummary, DescriptionCountsWhatWasAddedAndNamesMissingFavorites)
{
    const struct
    {
        // Filled by position: video, audio and text counts, then the unknown styles. Counts of
        // zero are left out of the line, a count of one takes the singular, and if nothing is left
        // the line says so. The sentence about missing favourites follows in either case.
        Template::Summary summary;
        const char *line;
    } cases[] = {
        {{5, 1, 2, {}}, "Added 5 video placeholders, 1 audio placeholder, 2 texts."},
        {{}, "Added nothing."},
        {{0, 0, 3, {u"Sparkle"_s, u"Bold"_s}},
         "Added 3 texts. No text favorite named Sparkle, Bold; used the default."},
        {{1, 1, 1, {}}, "Added 1 video placeholder, 1 audio placeholder, 1 text."},
        {{0, 2, 0, {}}, "Added 2 audio placeholders."},
        {{0, 0, 0, {u"Neon"_s}}, "Added nothing. No text favorite named Neon; used the default."},
    };
    for (const auto &row : cases)
        EXPECT_EQ(row.summary.description().toStdString(), row.line);
}

} // namespace
