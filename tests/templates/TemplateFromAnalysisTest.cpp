// A template mapped straight from a reel's analysis: placeholder names, times in tenths with their
// floor, the whole-reel fallback, sound names, texts and the notes lines.
#include "templates/ReelAnalysis.h"
#include "templates/Template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the mapping from a reel's analysis to a Template without any model. JSON text goes
// through ReelAnalysis::fromJson and then Template::fromAnalysis, with the two helpers joining
// those steps, while shortName is also tested on its own. An analysis that cannot be read records
// a test failure and continues with an empty one, so later expectations in the same test may fail
// as a consequence. Entries without usable times are dropped, not repaired, except that a text may
// lack its end.
ReelAnalysis analysisOf(const std::string &json)
{
    const auto analysis = ReelAnalysis::fromJson(*JSONValue::parse(json));
    EXPECT_TRUE(analysis.ok()) << json;
    return analysis.ok() ? *analysis : ReelAnalysis {};
}

// Passes no name, so tests that care about the name call fromAnalysis themselves.
Template mapped(const std::string &json, const std::optional<Template::Source> &source = {})
{
    return Template::fromAnalysis(analysisOf(json), std::nullopt, source);
}

// The type is capitalised and put in front unless the text already begins with it, compared
// without regard to case, even for "épaule" and "Épaule". Text of 48 characters stays whole, while
// 50 are cut to 45 plus an ellipsis.
TEST(TemplateFromAnalysis, PlaceholderNamesAreTheFirstClauseLedByTheType)
{
    // Character 45 falls inside "stalls", so the cut moves back to the space after "many". In the
    // "ab ccc…" row the only space comes so early that the cut stays at 45: 3 + 42 characters.
    const QString sixty = QStringLiteral("Wide view of the market square with many stalls and people walk");
    const QString fortyEight = QString(48, u'a');
    const struct
    {
        std::optional<QString> type;
        QString what;
        QString name;
    } cases[] = {
        {"talking head", "Host says hi, then waves", "Talking head: Host says hi"},
        {"B-roll", "B-roll of coffee pouring.", "B-roll of coffee pouring"},
        {{}, "Shot", "Shot"},
        {"close-up", "Shot", "Close-up: Shot"},
        {"close-up", "", "Close-up: "},
        {{}, "", "Shot"},
        {{}, "  , ;", "Shot"},
        {{}, ",;.", ",;."},
        {{}, " \tHands on keys ; typing", "Hands on keys"},
        {{}, sixty, "Wide view of the market square with many…"},
        {{}, fortyEight, fortyEight},
        {{}, QString(50, u'b'), QString(45, u'b') + QStringLiteral("…")},
        {{},
         QStringLiteral("ab ") + QString(60, u'c'),
         QStringLiteral("ab ") + QString(42, u'c') + QStringLiteral("…")},
        // Characters are what a reader sees: 46 accented letters written with combining marks.
        {{},
         QString(46, u'e').replace(u"e"_qs, u"e\u0301"_qs),
         QString(46, u'e').replace(u"e"_qs, u"e\u0301"_qs)},
        {"épaule", "Épaule shot", "Épaule shot"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(Template::shortName(row.type, row.what), row.name) << row.what.toStdString();
}

// Start 2.25 becomes 2.3, and the second shot lasts 0.02 s, which would round to 0 and is raised
// to 0.1. A shot whose end is missing, equal to its start or before it yields nothing. A missing
// description gives the note "Shot", while a blank one gives an empty note.
TEST(TemplateFromAnalysis, ShotsBecomePlaceholdersInTenthsWithATenthAtLeast)
{
    const Template result = mapped(R"({"shots":[
        {"start":0,"end":1.96,"description":"Host says hi, then waves","type":"talking head","onScreenText":"Hi!"},
        {"start":2.01,"end":2.03},
        {"start":2.25,"end":4.35,"description":"  \n","type":" close-up "},
        {"start":5,"end":5,"description":"empty"},
        {"start":6,"description":"no end"},
        {"start":7,"end":6,"description":"backwards"}]})");
    const QList<Template::Segment> expected {
        {"Talking head: Host says hi", 0.0, 2.0, "Host says hi, then waves On screen: Hi!"},
        {"Shot", 2.0, 0.1, "Shot"},
        {"Close-up: ", 2.3, 2.1, ""},
    };
    EXPECT_EQ(result.video, expected);
}

TEST(TemplateFromAnalysis, WithoutAUsableShotTheWholeReelIsOnePlaceholder)
{
    // The only shot has no length, so it counts as unusable and the fallback applies, with the
    // summary as its note.
    EXPECT_EQ(mapped(R"({"duration":12.345,"summary":"A recipe","shots":[{"start":3,"end":3}]})").video,
              (QList<Template::Segment> {{"Whole reel", 0.0, 12.3, "A recipe"}}));
    // The source's duration steps in when the analysis has none. The tenth-of-a-second floor for
    // shots does not apply here: 0.04 becomes 0.0 and the placeholder is still made.
    EXPECT_EQ(mapped("{}", Template::Source {{}, {}, 0.04}).video,
              (QList<Template::Segment> {{"Whole reel", 0.0, 0.0, {}}}));
    EXPECT_TRUE(mapped("{}").video.isEmpty());
    // A duration of 0 in the analysis counts as given, so the source's 5 s is not consulted and no
    // placeholder is made.
    EXPECT_TRUE(mapped(R"({"duration":0})", Template::Source {{}, {}, 5}).video.isEmpty());
}

// A missing kind reads "Sound", and a missing description leaves the kind alone without a colon.
// The name takes the first 60 characters of the description with no ellipsis, while the note keeps
// all 70.
TEST(TemplateFromAnalysis, SoundsAreNamedByTheirKindInTitleCase)
{
    const QString long70 = QString(70, u'x');
    const Template result = mapped(QStringLiteral(R"({"audio":[
        {"start":0,"end":10,"kind":"voiceover","description":"the pitch"},
        {"start":0,"end":10,"kind":"VOICE OVER"},
        {"start":1,"end":2,"description":"%1"},
        {"start":3,"end":2,"kind":"music"},
        {"end":2,"kind":"music"}]})")
                                       .arg(long70)
                                       .toStdString());
    const QList<Template::Segment> expected {
        {"Voiceover: the pitch", 0.0, 10.0, "the pitch"},
        {"Voice Over", 0.0, 10.0, ""},
        {"Sound: " + long70.left(60), 1.0, 1.0, long70},
    };
    EXPECT_EQ(result.audio, expected);
}

// A text without an end lasts 3 s, but one without a start or without words is dropped. The
// position is matched regardless of case, and "Bottom" gives the same 0.78 that the drafting
// prompt asks for; an unknown position such as "upper third" leaves y unset.
TEST(TemplateFromAnalysis, TextsKeepTheirWordsAndTakeTheirHeightFromThePosition)
{
    const Template result = mapped(R"({"texts":[
        {"start":1,"text":" Stop scrolling ","position":"Bottom"},
        {"start":2,"end":4.04,"text":"Two","position":"upper third"},
        {"start":3,"end":5,"text":""},
        {"end":5,"text":"no start"}]})");
    ASSERT_EQ(result.texts.size(), 2);
    EXPECT_EQ(result.texts[0].text, " Stop scrolling ");
    EXPECT_EQ(result.texts[0].start, 1.0);
    EXPECT_EQ(result.texts[0].duration, 3.0);
    EXPECT_EQ(result.texts[0].y, 0.78);
    EXPECT_EQ(result.texts[1].duration, 2.0);
    EXPECT_EQ(result.texts[1].y, std::nullopt);
    EXPECT_EQ(result.texts[1].style, std::nullopt);
    EXPECT_EQ(result.texts[1].size, std::nullopt);
}

// Empty remarks are skipped, and with no line at all the notes stay unset instead of becoming an
// empty string. Captions add a line only when present is true, whatever the look says; a missing
// look ends the line with a full stop, an empty one leaves the colon with nothing after it.
TEST(TemplateFromAnalysis, TheRemarksGoIntoTheNotesOneLineEach)
{
    const struct
    {
        const char *json;
        std::optional<QString> notes;
    } cases[] = {
        {"{}", std::nullopt},
        {R"({"transcript":"hello there"})", "Transcript: hello there"},
        {R"({"summary":"S","hook":"H","pacing":"","editingNotes":"E","captions":{"present":true},"transcript":"T"})",
         "S\nHook: H\nEditing: E\nCaptions were burnt in.\nTranscript: T"},
        {R"({"captions":{"present":true,"look":""}})", "Captions were burnt in: "},
        {R"({"captions":{"present":false,"look":"yellow"}})", std::nullopt},
        {R"({"pacing":"fast","captions":{"present":true,"look":"white bold"}})",
         "Pacing: fast\nCaptions were burnt in: white bold"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(mapped(row.json).notes, row.notes) << row.json;
}

TEST(TemplateFromAnalysis, NameAndSourceAreTakenAsGiven)
{
    // The missing title has to stay missing, and is not filled from the analysis's own title.
    const Template::Source source {"https://example.com/r/1", std::nullopt, 9.0};
    const Template result = Template::fromAnalysis(analysisOf(R"({"title":"Ignored","duration":9})"),
                                                   QStringLiteral("My clone"), source);
    EXPECT_EQ(result.name, "My clone");
    EXPECT_EQ(result.source, source);
}

TEST(TemplateFromAnalysis, ATenThousandShotAnalysisMapsWhole)
{
    JSONValue::Array shots;
    for (int i = 0; i < 10000; ++i)
        shots.append(
            JSONValue::object({{"start", i * 0.5}, {"end", i * 0.5 + 0.5}, {"description", "Beat"}}));
    const auto analysis = ReelAnalysis::fromJson(JSONValue::object({{"shots", shots}}));
    ASSERT_TRUE(analysis.ok());
    const Template result = Template::fromAnalysis(*analysis, std::nullopt, std::nullopt);
    EXPECT_EQ(result.video.size(), 10000);
    // The last shot starts at 9999 * 0.5 = 4999.5. Multiples of a half are exact in a double, so
    // plain equality works.
    EXPECT_EQ(result.video.last().start, 4999.5);
}

} // namespace
