/*
 * Checks how a Deepgram reply turns into caption words, through one table of raw JSON replies.
 * Each row's text is parsed by JSONValue, its top-level members go to DeepgramResponse::words, and
 * the result is compared with the row's expectation. The table separates replies that merely hold
 * nothing, where a level is absent, null or empty and the result is an empty list, from malformed
 * ones, where a wrong type or a word lacking its text or start must be an error.
 */
#include "subtitles/DeepgramResponse.h"

#include <gtest/gtest.h>

namespace {

struct ReplyCase
{
    const char *name;
    const char *reply;
    std::optional<QList<CaptionWord>> words; // none: the reply does not decode
};

TEST(DeepgramResponse, WordsComeFromTheFirstAlternativeOfTheFirstChannel)
{
    // The two empty expectations differ: `QList<CaptionWord> {}` fills the optional with an empty
    // list, so decoding must succeed with no words, while a bare `{}` leaves the optional itself
    // empty, so decoding must fail.
    const ReplyCase cases[] = {
        {"empty object", "{}", QList<CaptionWord> {}},
        {"null results", R"({"results":null})", QList<CaptionWord> {}},
        {"no channels", R"({"results":{}})", QList<CaptionWord> {}},
        {"empty channels", R"({"results":{"channels":[]}})", QList<CaptionWord> {}},
        {"empty alternatives", R"({"results":{"channels":[{"alternatives":[]}]}})", QList<CaptionWord> {}},
        {"null words", R"({"results":{"channels":[{"alternatives":[{"words":null}]}]}})",
         QList<CaptionWord> {}},
        {"first channel and alternative only",
         R"({"results":{"channels":[{"alternatives":[{"words":[{"word":"a","start":0,"end":1}]},{"words":[{"word":"b","start":0,"end":1}]}]},
             {"alternatives":[{"words":[{"word":"c","start":0,"end":1}]}]}]}})",
         QList<CaptionWord> {{"a", 0, 1}}},
        {"punctuated word wins, even empty; null falls back",
         R"({"results":{"channels":[{"alternatives":[{"words":[
             {"word":"hi","punctuated_word":"Hi!","start":0.25,"end":0.5},
             {"word":"um","punctuated_word":"","start":1,"end":1.1},
             {"word":"so","punctuated_word":null,"start":2,"end":2.2}]}]}]}})",
         QList<CaptionWord> {{"Hi!", 0.25, 0.5}, {"", 1, 1.1}, {"so", 2, 2.2}}},
        {"word without start",
         R"({"results":{"channels":[{"alternatives":[{"words":[{"word":"a","end":1}]}]}]}})",
         {}},
        {"word without word",
         R"({"results":{"channels":[{"alternatives":[{"words":[{"start":0,"end":1}]}]}]}})",
         {}},
        {"start as text",
         R"({"results":{"channels":[{"alternatives":[{"words":[{"word":"a","start":"0","end":1}]}]}]}})",
         {}},
        {"results not an object", R"({"results":[]})", {}},
        {"channels not an array", R"({"results":{"channels":{}}})", {}},
        {"transcript of the wrong type",
         R"({"results":{"channels":[{"alternatives":[{"transcript":1}]}]}})",
         {}},
    };
    for (const ReplyCase &row : cases) {
        SCOPED_TRACE(row.name);
        const Result<JSONValue> reply = JSONValue::parse(row.reply);
        // words() takes the members of an object, so a row whose reply is not a JSON object stops
        // the test here and the rows after it do not run.
        ASSERT_TRUE(reply && reply->members());
        const Result<QList<CaptionWord>> words = DeepgramResponse::words(*reply->members());
        ASSERT_EQ(words.ok(), row.words.has_value()) << (words ? "" : qPrintable(words.error().message));
        if (row.words) {
            EXPECT_EQ(*words, *row.words);
        }
    }
}

} // namespace
