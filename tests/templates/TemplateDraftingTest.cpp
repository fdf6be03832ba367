// Drafting a template with a language model through the gateway: the exact request, the prompt's
// fixed pieces around the favourites, and every way the reply can come back.
#include "templates/TemplateDrafting.h"
#include "account/QuenloAPI.h"
#include "fixtures/Await.h"
#include "fixtures/RelayEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks how a reel analysis becomes a model request and how the reply becomes a Template or an
// error. The first tests call the pure steps directly: systemPrompt, requestBody, Template::schema
// and parseTemplate. The last two run the whole draft call against the relay fixture, whose
// handler has to be installed with answerWith before draft is called. They share one small
// analysis, and requestBody serves as the reference for the bytes that arrive, so its own test has
// to hold for the end-to-end comparison to mean much.
const JSONValue kAnalysis = JSONValue::object({{"summary", "A dog"}, {"shots", JSONValue::array({})}});

// Fixes the model name and both favourites, so a test that compares the sent body has to pass the
// same "gateway/model" and {"Bold", "Clean"} to requestBody. Only the token and the source vary
// between callers.
QuenloResult<Template> draft(const QString &token, std::optional<Template::Source> source = std::nullopt)
{
    return fixtures::await(TemplateDrafting::draft(TemplateClient {token, "gateway/model"}, kAnalysis, source,
                                                   {"Bold", "Clean"}));
}

TEST(TemplateDrafting, ThePromptPutsTheFavoritesBetweenItsFixedPieces)
{
    // With no favourites the two fixed pieces touch, which makes their border findable: the
    // opening ends right after "matches the look: " and the closing starts with ". Titles".
    const QString bare = TemplateDrafting::systemPrompt({});
    const qsizetype joint = bare.indexOf("matches the look: . Titles are 60-120 points");
    // indexOf gives -1 when the phrase is missing, and the sizes below would then be measured from
    // a meaningless split, so the test stops here.
    ASSERT_GT(joint, 0);
    const qsizetype openingEnd = joint + qsizetype(strlen("matches the look: "));
    // Sizes are counted in UTF-8 bytes, not QString units, so a character outside ASCII counts for
    // more than one. Any edit to the prompt's wording that changes its length has to update 1631
    // or 591 here and in the sums below.
    EXPECT_EQ(bare.left(openingEnd).toUtf8().size(), 1631);
    EXPECT_EQ(bare.mid(openingEnd).toUtf8().size(), 591);
    EXPECT_TRUE(bare.startsWith("You draft video templates for Vistrel, a 9:16 reel editor."));
    EXPECT_TRUE(bare.endsWith("\n- name: 2-5 words that say what the reel is."));
    // The sizes alone would accept a rewording of equal length, so key phrases from both pieces
    // are checked as well.
    for (const char *phrase :
         {"named placeholders the editor fills with their own shots, in order, covering the whole piece with "
          "no gaps "
          "and no overlaps",
          "music and voiceover beds", "with the same structure and rhythm", "\n\nRules:\n",
          "\n- Video segments follow the analysis's shots:", "(rounded to 0.1 s)",
          "merge shots shorter than 0.3 s into a neighbour", "\n- Audio segments:",
          "Dialogue recorded on camera is not a voiceover: note it in the video segment instead.",
          "\n- Texts:", "a y of 0.2 for top, 0.5 for middle, 0.78 for bottom",
          "Titles are 60-120 points, small labels 40-56.", "Never invent text:",
          "so the editor can generate their own", "\n- notes:", "Write for an editor, tersely."})
        EXPECT_TRUE(bare.contains(QString::fromUtf8(phrase))) << phrase;

    // One favourite adds just its own bytes: 1631 + 4 + 591 = 2226, with no separator or quotes
    // around it.
    EXPECT_EQ(TemplateDrafting::systemPrompt({"Bold"}).toUtf8().size(), 1631 + 4 + 591);
    const QString two = TemplateDrafting::systemPrompt({"Bold", "Clean"});
    EXPECT_TRUE(two.contains("matches the look: Bold, Clean. Titles are 60-120 points"));
    // "Bold, Clean" is 4 + 2 + 5 = 11 bytes, the comma and space being the only addition between
    // names.
    EXPECT_EQ(two.toUtf8().size(), 1631 + 11 + 591);
}

TEST(TemplateDrafting, TheBodyForcesTheOneToolAndCarriesTheAnalysis)
{
    const JSONValue body = TemplateDrafting::requestBody(
        "m1", kAnalysis, Template::Source {"https://x.y/r", {}, 12.5}, {"Bold"});
    // QStringList equality depends on order, so the keys are listed alphabetically, as members()
    // returns them.
    EXPECT_EQ(body.members()->keys(),
              (QStringList {"max_tokens", "messages", "model", "system", "tool_choice", "tools"}));
    EXPECT_EQ(body["model"], JSONValue("m1"));
    EXPECT_EQ(body["max_tokens"], JSONValue(8000));
    EXPECT_EQ(body["system"], JSONValue(TemplateDrafting::systemPrompt({"Bold"})));
    // The name here has to equal the one in the tools entry below; together they oblige the model
    // to answer through create_template instead of in prose.
    EXPECT_EQ(body["tool_choice"], JSONValue::object({{"type", "tool"}, {"name", "create_template"}}));
    EXPECT_EQ(body["tools"],
              JSONValue::array({JSONValue::object({{"name", "create_template"},
                                                   {"description", "Hand back the finished template."},
                                                   {"input_schema", Template::schema()}})}));
    // A source without a title still sends the key, as JSON null.
    const QString message = "Here is the analysis of the reel, as JSON:\n\n"
        + JSONValue::object(
              {{"analysis", kAnalysis},
               {"source",
                JSONValue::object({{"url", "https://x.y/r"}, {"title", JSONValue()}, {"duration", 12.5}})}})
              .pretty();
    EXPECT_EQ(body["messages"],
              JSONValue::array({JSONValue::object({{"role", "user"}, {"content", message}})}));
    // Both sides of the comparison above use pretty(), so a change in its layout would pass
    // unnoticed there. This pins the space before the colon and the unescaped slashes in the URL.
    EXPECT_TRUE(message.contains("\"url\" : \"https://x.y/r\"")) << qPrintable(message);

    const JSONValue withoutSource = TemplateDrafting::requestBody("m1", kAnalysis, std::nullopt, {});
    // Without a source the key is left out altogether, unlike the null title inside a given
    // source.
    EXPECT_EQ(*(*withoutSource["messages"].elements())[0]["content"].string(),
              "Here is the analysis of the reel, as JSON:\n\n"
                  + JSONValue::object({{"analysis", kAnalysis}}).pretty());
    // Equal input has to give equal text, which the byte comparison of the sent body further down
    // relies on.
    EXPECT_EQ(TemplateDrafting::requestBody("m1", kAnalysis, std::nullopt, {}).text(), withoutSource.text());
}

TEST(TemplateDrafting, TheSchemaOffersTheFormatAsTheModelShouldWriteIt)
{
    const JSONValue &schema = Template::schema();
    // Compares addresses, not contents: both calls have to return the same object, so references
    // into it, like those below, stay usable.
    EXPECT_EQ(&schema, &Template::schema());
    // Stricter than the reader: parseTemplate below also accepts an input of {} with no video at
    // all.
    EXPECT_EQ(schema["required"], JSONValue::array({"video"}));
    EXPECT_EQ(schema["properties"].members()->keys(),
              (QStringList {"audio", "name", "notes", "texts", "video"}));
    const JSONValue &video = schema["properties"]["video"]["items"];
    EXPECT_EQ(video["required"], JSONValue::array({"name", "duration"}));
    EXPECT_EQ(
        video["properties"]["name"]["description"],
        JSONValue(
            "What footage goes here, short and actionable: \"Talking head: hook line\", \"B-roll: pouring "
            "coffee\", \"Screen recording: the app\"."));
    EXPECT_EQ(schema["properties"]["audio"]["items"]["properties"]["start"]["description"],
              JSONValue("Seconds."));
    const JSONValue &text = schema["properties"]["texts"]["items"];
    EXPECT_EQ(text["required"], JSONValue::array({"text", "start", "duration"}));
    EXPECT_EQ(text["properties"].members()->keys(),
              (QStringList {"color", "duration", "size", "start", "style", "text", "uppercase", "x", "y"}));
    EXPECT_EQ(text["properties"]["uppercase"],
              JSONValue::object({{"type", "boolean"}, {"description", "All caps."}}));
    // Searches the whole serialized schema, descriptions included, so neither word may turn up
    // even in explanatory text.
    EXPECT_FALSE(schema.text().contains("source"));
    EXPECT_FALSE(schema.text().contains("enum"));
}

TEST(TemplateDrafting, TheReplysToolInputIsTheTemplateOrTheModelsWordsAreTheError)
{
    const QString long250 = QString(250, u'w');
    const struct
    {
        const char *name;
        // Has to be valid JSON, since the loop dereferences the parse result directly; replies
        // that are not JSON are covered by the gateway test below.
        QByteArray reply;
        QString message; // empty: a template is read
    } cases[] = {
        {"a tool call",
         R"({"content":[{"type":"text","text":"Here"},{"type":"tool_use","input":{"video":[{"name":"A","duration":2}]}}]})",
         {}},
        {"only text", R"({"content":[{"type":"text","text":"Sorry"}]})",
         "The model did not hand back a template: Sorry"},
        {"no content", "{}", "The model did not hand back a template."},
        {"an array", "[1,2]", "The model did not hand back a template."},
        {"content not a list", R"({"content":"text"})", "The model did not hand back a template."},
        {"a long text", R"({"content":[{"type":"text","text":")" + long250.toUtf8() + R"("}]})",
         "The model did not hand back a template: " + long250.left(200)},
        {"a tool call without input", R"({"content":[{"type":"tool_use"},{"text":"I"},{"text":" tried"}]})",
         "The model did not hand back a template: I tried"},
        {"an input that is no object", R"({"content":[{"type":"tool_use","input":3}]})",
         "The model's template did not fit: Expected an object but found a number."},
        {"a segment without a name",
         R"({"content":[{"type":"tool_use","input":{"video":[{"duration":2}]}}]})",
         "The model's template did not fit: name is missing (at video.[0])."},
        {"an empty input", R"({"content":[{"type":"tool_use","input":{}}]})", {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const Result<Template> read
            = TemplateDrafting::parseTemplate(*JSONValue::parse(row.reply.toStdString()));
        // An empty message marks a row that should succeed, so a new failing row needs its message
        // filled in.
        EXPECT_EQ(read.ok(), row.message.isEmpty());
        if (!read.ok())
            EXPECT_EQ(read.error().message, row.message);
    }
}

TEST(TemplateDrafting, OneExactRequestGoesToTheGateway)
{
    relay().answerWith([](const HttpRequest &) {
        return HttpAnswer::json(
            200,
            R"({"content":[{"type":"tool_use","name":"create_template","input":{"name":"Dog walk","video":[{"name":"B-roll: dog","start":0,"duration":4}]}}]})");
    });
    const Template::Source source {"https://x.y/r", "Walk", 4};
    const QuenloResult<Template> drafted = draft("tok", source);
    ASSERT_TRUE(drafted.ok()) << qPrintable(drafted.error().message);
    EXPECT_EQ(drafted->name, "Dog walk");
    // The segment's fields are name, start, duration and note; the reply gives no note, so it
    // stays unset.
    EXPECT_EQ(drafted->video, (QList<Template::Segment> {{"B-roll: dog", 0.0, 4, {}}}));

    ASSERT_EQ(relay().requests().size(), 1);
    const HttpRequest &sent = relay().requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path(), "/relay/v1/ai/gateway/messages");
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
    EXPECT_EQ(sent.header("X-Quenlo-Client"), QuenloAPI::clientHeader().toUtf8());
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("X-Quenlo-Feature"), "template");
    // Compares bytes, so the client's model, the source and both favourites all have to reach the
    // body unaltered.
    EXPECT_EQ(
        sent.body,
        TemplateDrafting::requestBody("gateway/model", kAnalysis, source, {"Bold", "Clean"}).text().toUtf8());
}

TEST(TemplateDrafting, GatewayFailuresComeBackUnchanged)
{
    const struct
    {
        const char *name;
        HttpAnswer answer;
        // Only the beginning of the expected error: the text after "could not be reached: " is
        // left open, as it describes the connection failure.
        QString message;
    } cases[] = {
        {"not JSON", HttpAnswer::json(200, "oops"), "AI Gateway sent something that is not JSON."},
        {"JSON null", HttpAnswer::json(200, "null"), "AI Gateway sent something that is not JSON."},
        {"revoked", HttpAnswer::json(401, "{}"),
         "This computer's connection to your Quenlo account was revoked. Connect again in Settings › "
         "Account."},
        {"a provider failure", HttpAnswer::json(502, R"({"provider":"overloaded"})"),
         "The AI service answered 502: overloaded"},
        {"cut off", HttpAnswer {200, R"({"content":)", {}, HttpAnswer::Behaviour::closeMidBody},
         "Quenlo could not be reached: "},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The handler holds the row by reference, which works because draft waits for its result
        // before the loop moves on.
        relay().answerWith([&](const HttpRequest &) { return row.answer; });
        const QuenloResult<Template> drafted = draft("tok");
        ASSERT_FALSE(drafted.ok());
        EXPECT_TRUE(drafted.error().message.startsWith(row.message)) << qPrintable(drafted.error().message);
    }

    // A usable answer is installed so that a failure can only come from the empty token. The rows
    // above did send requests, so the empty list expected below also relies on answerWith starting
    // a fresh record.
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, "{}"); });
    const QuenloResult<Template> signedOut = draft("");
    // quenloError() gives a pointer, so it is asserted before its kind is read.
    ASSERT_TRUE(signedOut.quenloError());
    EXPECT_EQ(signedOut.quenloError()->kind, QuenloError::Kind::notConnected);
    EXPECT_TRUE(relay().requests().isEmpty());
}

} // namespace
