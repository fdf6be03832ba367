// The reel analysis: strict reading of the model's answer, writing without absent fields, the
// voice rule, and the response schema the model is sent.
#include "templates/ReelAnalysis.h"
#include "templates/GeminiClient.h"
#include "templates/Template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Result<ReelAnalysis, TemplateReadError> read(const std::string &json)
{
    const Result<JSONValue> tree = JSONValue::parse(json);
    // An ASSERT needs a function without a return value, so a row with broken JSON is reported
    // here and the reading goes on with an empty value.
    EXPECT_TRUE(tree.ok()) << json;
    return ReelAnalysis::fromJson(tree.ok() ? *tree : JSONValue());
}

TEST(ReelAnalysis, ReadsEveryFieldAndLeavesMissingOrNullOnesAbsent)
{
    const auto full = read(R"({"title":"T","duration":12.5,"summary":"S","hook":"H",
        "shots":[{"start":0,"end":2,"description":"D","type":"close-up","onScreenText":"O"}],
        "texts":[{"start":1,"end":3,"text":"Big","position":"top","look":"bold"}],
        "audio":[{"start":0,"end":12,"kind":"music","description":"lo-fi"}],
        "captions":{"present":true,"look":"yellow"},"transcript":"hi","pacing":"fast","editingNotes":"cuts",
        "unknown":{"kept":"elsewhere"}})");
    ASSERT_TRUE(full.ok()) << Template::describe(full.error()).toStdString();
    ReelAnalysis expected;
    expected.title = "T";
    expected.duration = 12.5;
    expected.summary = "S";
    expected.hook = "H";
    // The values are given by position: start, end, description, type, on-screen text. Changing
    // the order of the struct's text members would still compile and put them in the wrong places.
    // The unknown key in the JSON above has no counterpart here, as reading passes over it.
    expected.shots = QList<ReelAnalysis::Shot> {{0.0, 2.0, "D", "close-up", "O"}};
    expected.texts = QList<ReelAnalysis::Text> {{1.0, 3.0, "Big", "top", "bold"}};
    expected.audio = QList<ReelAnalysis::Sound> {{0.0, 12.0, "music", "lo-fi"}};
    expected.captions = ReelAnalysis::Captions {true, "yellow"};
    expected.transcript = "hi";
    expected.pacing = "fast";
    expected.editingNotes = "cuts";
    EXPECT_EQ(*full, expected);

    // Absent and empty are different answers. A null title counts as missing, while an empty list,
    // an empty captions object and a sound without fields are all present, with nothing in them.
    // Code that asks whether the shots are there gets yes for [].
    const auto sparse = read(R"({"title":null,"shots":[],"captions":{},"audio":[{}]})");
    ASSERT_TRUE(sparse.ok());
    ReelAnalysis empties;
    empties.shots = QList<ReelAnalysis::Shot> {};
    empties.captions = ReelAnalysis::Captions {};
    empties.audio = QList<ReelAnalysis::Sound> {{}};
    EXPECT_EQ(*sparse, empties);
    EXPECT_EQ(*read("{}"), ReelAnalysis {});
}

TEST(ReelAnalysis, AValueOfTheWrongKindFailsTheWholeReadAtItsPlace)
{
    // No value is converted: the text "1.5" is not taken for a number, and one bad field in the
    // second shot loses the good first shot too. List positions count from zero, hence [1]. A null
    // field is merely absent, but a null list element is an error. When the root itself is wrong
    // there is no place to name.
    const struct
    {
        const char *json;
        const char *line;
    } cases[] = {
        {R"({"shots":[{"start":0,"end":1},{"start":"1.5"}]})",
         "Expected a number but found text. (at shots.[1].start)"},
        {R"({"captions":{"present":"yes"}})", "Expected true or false but found text. (at captions.present)"},
        {R"({"title":7})", "Expected text but found a number. (at title)"},
        {R"({"shots":{"start":1}})", "Expected a list but found an object. (at shots)"},
        {R"({"duration":true})", "Expected a number but found true. (at duration)"},
        {R"({"texts":[null]})", "Expected an object but found null. (at texts.[0])"},
        {"42", "Expected an object but found a number."},
        {"[]", "Expected an object but found a list."},
    };
    for (const auto &row : cases) {
        const auto result = read(row.json);
        ASSERT_FALSE(result.ok()) << row.json;
        EXPECT_EQ(Template::describe(result.error()).toStdString(), row.line) << row.json;
    }
}

TEST(ReelAnalysis, WritingLeavesAbsentFieldsOutAndReadsBackEqual)
{
    ReelAnalysis analysis;
    analysis.duration = 3;
    analysis.shots = QList<ReelAnalysis::Shot> {{0.0, {}, "Hands", {}, {}}};
    analysis.captions = ReelAnalysis::Captions {false, {}};
    // Keys come out in alphabetical order and a whole number without a decimal point. The captions
    // keep their false, since that is a value and not an absence; the shot's missing end, type and
    // on-screen text leave no key and no null behind.
    EXPECT_EQ(analysis.toJson().text(),
              R"({"captions":{"present":false},"duration":3,"shots":[{"description":"Hands","start":0}]})");
    EXPECT_EQ(*ReelAnalysis::fromJson(analysis.toJson()), analysis);
    EXPECT_EQ(ReelAnalysis {}.toJson().text(), "{}");
}

TEST(ReelAnalysis, AVoiceIsASpeakingKindOrWithoutKindsAVisibleTranscript)
{
    // Kinds are matched as words in any case: "vo" is a voice, but "volume swell", which merely
    // begins with it, is not, and "on-camera Dialogue" counts through its second word. Once a
    // sound has a kind the transcript is ignored, so music with lyrics heard as speech stays
    // music. Without kinds, one visible character such as a full stop is enough.
    const struct
    {
        const char *json;
        bool voice;
    } cases[] = {
        {"{}", false},
        {R"({"audio":[{"kind":"VO"}]})", true},
        {R"({"audio":[{"kind":"vo"}]})", true},
        {R"({"audio":[{"kind":"volume swell"}]})", false},
        {R"({"audio":[{"kind":"Narrator"}]})", true},
        {R"({"audio":[{"kind":"on-camera Dialogue"}]})", true},
        {R"({"audio":[{"kind":"Music"},{"kind":"SFX"}],"transcript":"we talk here"})", false},
        {R"({"audio":[{"description":"a voice"}],"transcript":"hello"})", true},
        {R"({"transcript":"  \n\t "})", false},
        {R"({"transcript":" . "})", true},
    };
    for (const auto &row : cases)
        EXPECT_EQ(read(row.json)->hasVoice(), row.voice) << row.json;
}

TEST(ReelAnalysis, TheResponseSchemaIsExactlyTheAnalysisShape)
{
    // Property names are sorted while the required lists keep their own order, and the text must
    // match exactly. The schema asks the model for more than the reader insists on: it requires
    // duration, summary and shots, yet reading {} succeeds, so later code still has to expect
    // their absence.
    const char *expected
        = R"({"properties":{"audio":{"items":{"properties":{"description":{"type":"string"},"end":{"type":"number"},)"
          R"("kind":{"type":"string"},"start":{"type":"number"}},"required":["start","end","kind"],"type":"object"},)"
          R"("type":"array"},"captions":{"properties":{"look":{"type":"string"},"present":{"type":"boolean"}},)"
          R"("type":"object"},"duration":{"type":"number"},"editingNotes":{"type":"string"},"hook":{"type":"string"},)"
          R"("pacing":{"type":"string"},"shots":{"items":{"properties":{"description":{"type":"string"},)"
          R"("end":{"type":"number"},"onScreenText":{"type":"string"},"start":{"type":"number"},)"
          R"("type":{"type":"string"}},"required":["start","end","description"],"type":"object"},"type":"array"},)"
          R"("summary":{"type":"string"},"texts":{"items":{"properties":{"end":{"type":"number"},)"
          R"("look":{"type":"string"},"position":{"type":"string"},"start":{"type":"number"},)"
          R"("text":{"type":"string"}},"required":["start","end","text"],"type":"object"},"type":"array"},)"
          R"("title":{"type":"string"},"transcript":{"type":"string"}},"required":["duration","summary","shots"],)"
          R"("type":"object"})";
    EXPECT_EQ(GeminiClient::schema().text().toStdString(), expected);
    // Equal addresses prove that one schema object is shared between calls and not built anew, so
    // holding the reference is fine.
    EXPECT_EQ(&GeminiClient::schema(), &GeminiClient::schema());
}

} // namespace
