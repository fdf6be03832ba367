/*
 * Sends real media files through DeepgramClient to a local relay whose answers each test sets,
 * then checks both sides: the requests the relay recorded and the words or error the caller gets.
 * answerWith has to be called before transcribe, and fixtures::await holds the test until the
 * result is there. Two tests call queryItems and units directly and need no relay. The tests that
 * upload or fail also check that no temporary chunk file outlives the call.
 */
#include "subtitles/DeepgramClient.h"
#include "RelayUploads.h"
#include "account/QuenloAPI.h"
#include "account/QuenloAccountNeeded.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RelayEnvironment.h"
#include "platform/av/media/Asset.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Items = QList<std::pair<QString, QString>>;

// Matches by name in the system's temporary folder, so an empty list is a fair result only if no
// such file was there before the test.
QStringList chunksLeftBehind()
{
    return QDir(QDir::tempPath()).entryList({"vistrel-chunk-*"}, QDir::Files);
}

// The keywords hold one entry to trim and one blank to drop, so each request built from this
// client exercises both.
DeepgramClient client(QString token = "tok")
{
    return DeepgramClient {std::move(token), "nova-3", "en", {" Acme:2 ", ""}, 30};
}

// A reply of two words per chunk: "Hello," at 1.0 and "world" at 2.0 within the chunk.
const QByteArray kTwoWords = R"({"results":{"channels":[{"alternatives":[{"transcript":"hello world","words":[
    {"word":"hello","punctuated_word":"Hello,","start":1.0,"end":1.5,"confidence":0.9},
    {"word":"world","start":2,"end":2.5}]}]}]}})";

// Chunks of 5 s instead of 600 s, so that a file of 12.5 s needs three.
TEST(DeepgramClient, TranscribesALongFileChunkByChunkThroughTheRelay)
{
    // Filled while the relay answers, one entry per request, so that index i here matches request
    // i below.
    QList<Upload> uploads;
    relay().answerWith([&](const HttpRequest &request) {
        uploads.append(inspectUpload(request, int(uploads.size())));
        return HttpAnswer::json(200, kTwoWords);
    });
    DeepgramClient shortChunks = client();
    shortChunks.chunkSeconds = 5;
    const Result<QList<CaptionWord>> words
        = fixtures::await(shortChunks.transcribe(fixtures::media("tone-12.5s.wav")));
    ASSERT_TRUE(words) << qPrintable(words.error().message);

    // The relay gives the same two words for each chunk, and the client adds the chunk's start: 0,
    // 5 and 10 s. "Hello," at 1.0 therefore comes out at 1, 6 and 11.
    const QList<CaptionWord> expected {
        {"Hello,", 1, 1.5}, {"world", 2, 2.5},    {"Hello,", 6, 6.5},
        {"world", 7, 7.5},  {"Hello,", 11, 11.5}, {"world", 12, 12.5},
    };
    EXPECT_EQ(*words, expected);

    ASSERT_EQ(relay().requests().size(), 3);
    // Minutes of each chunk: 5 / 60 = 0.083 gives 0.08, and the last 2.5 s give 0.04. Rounding to
    // two decimals is off by at most 0.005, which is why the comparison with the decoded length
    // below allows 0.006.
    const QStringList units {"0.08", "0.08", "0.04"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const HttpRequest &request = relay().requests()[i];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path(), "/relay/v1/ai/deepgram/listen");
        // A list and not a map, so the order counts as well. The keyword arrives trimmed and the
        // blank one is absent.
        EXPECT_EQ(request.queryItems(),
                  (Items {{"model", "nova-3"},
                          {"smart_format", "true"},
                          {"punctuate", "true"},
                          {"language", "en"},
                          {"keyterm", "Acme:2"}}));
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("audio/mp4"));
        EXPECT_EQ(request.header("X-Quenlo-Client"), QuenloAPI::clientHeader().toUtf8());
        EXPECT_EQ(uploads[i].units, units[i]);
        EXPECT_EQ(uploads[i].codec, int(AV_CODEC_ID_AAC));
        EXPECT_EQ(uploads[i].sampleRate, 16000);
        EXPECT_EQ(uploads[i].channels, 1);
        // The decoded sound lasts what the units header claims, to its two decimals of a minute.
        EXPECT_NEAR(uploads[i].seconds / 60.0, uploads[i].units.toDouble(), 0.006);
    }
    EXPECT_EQ(chunksLeftBehind(), QStringList());
}

// One client setup and the full query expected from it, in order.
struct QueryCase
{
    const char *name;
    QString model;
    QString language;
    QStringList keywords;
    Items expected;
};

TEST(DeepgramClient, QueryItemsFollowTheModelTheLanguageAndTheKeywordsInOrder)
{
    const Items base {{"smart_format", "true"}, {"punctuate", "true"}};
    // Puts the model first and the two fixed items next, so a row spells out just the language and
    // the keywords that follow.
    const auto with = [&](const QString &model, Items tail) {
        Items items {{"model", model}};
        return items + base + tail;
    };
    // Models starting with "nova-3", in that exact case, send their keywords as keyterm; "nova-2"
    // and "Nova-3" use keywords. Each keyword becomes an item of its own in the order given, so
    // "b" stays ahead of "a".
    const QueryCase cases[] = {
        {"nova-3 keyterms, blanks skipped",
         "nova-3",
         "",
         {" Acme:2 ", "", " \t "},
         with("nova-3", {{"keyterm", "Acme:2"}})},
        {"nova-3 variants count", "nova-3-medical", "", {"x"}, with("nova-3-medical", {{"keyterm", "x"}})},
        {"other models take keywords", "nova-2", "", {" Acme:2 "}, with("nova-2", {{"keywords", "Acme:2"}})},
        {"case matters", "Nova-3", "", {"x"}, with("Nova-3", {{"keywords", "x"}})},
        {"blank language is left out", "nova-3", " \t ", {}, with("nova-3", {})},
        {"language after punctuate",
         "nova-3",
         " en ",
         {"b", "a"},
         with("nova-3", {{"language", "en"}, {"keyterm", "b"}, {"keyterm", "a"}})},
        {"only spaces and tabs are trimmed",
         "nova-3",
         "",
         {"\nword\n"},
         with("nova-3", {{"keyterm", "\nword\n"}})},
    };
    for (const QueryCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The outer parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ((DeepgramClient {"t", row.model, row.language, row.keywords}.queryItems()), row.expected);
    }
}

TEST(DeepgramClient, QueryValuesArriveIntactWhateverTheirCharacters)
{
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, kTwoWords); });
    // The values contain characters with a meaning in a query string (+, &, %, =), spaces and a
    // non-ASCII letter, so a missing or doubled encoding would change them.
    const DeepgramClient odd {"tok", "nova-3", "", {"C++ & Co", "50% off=yes", "Zoë"}, 30};
    ASSERT_TRUE(fixtures::await(odd.transcribe(fixtures::media("stereo-sound.mp4"))));
    ASSERT_EQ(relay().requests().size(), 1);
    // Skips model, smart_format and punctuate. The language is blank and sends no item, so the
    // keyterms start at index 3.
    EXPECT_EQ(relay().requests()[0].queryItems().mid(3),
              (Items {{"keyterm", "C++ & Co"}, {"keyterm", "50% off=yes"}, {"keyterm", "Zoë"}}));
}

TEST(DeepgramClient, UnitsAreMinutesWithTwoDecimalsAndAFloorOfOneSixtieth)
{
    // 10 s is 0.1667 minutes and rounds to 0.17. Half a second would round to 0.01, but the floor
    // of 1/60 lifts it to 0.02, and the same goes for 0 s.
    const std::pair<double, const char *> cases[] = {
        {600, "10.00"}, {45, "0.75"}, {10, "0.17"}, {50, "0.83"}, {1, "0.02"}, {0.5, "0.02"}, {0, "0.02"},
    };
    for (const auto &[seconds, expected] : cases)
        EXPECT_EQ(DeepgramClient::units(seconds / 60.0), QString(expected)) << seconds;
}

struct FailureCase
{
    const char *name;
    QString file;
    // Left empty in the rows that fail before anything is sent.
    HttpAnswer answer;
    QString message; // the start of the user's sentence
    // 0 means the failure has to come before any upload, from the file itself.
    int requests;
};

TEST(DeepgramClient, FailuresReachTheCallerAsSentencesAndLeaveNoChunkFile)
{
    const QString movie = fixtures::media("stereo-sound.mp4");
    // In the first row the sentence takes 503 from the JSON body and not the 502 of the HTTP
    // answer; a plain-text failure uses the HTTP status. Absent or null results count as no
    // speech, whereas a word lacking its start is an error that names the path to the value. A 200
    // answer that is HTML fails too, quoting the page.
    const FailureCase cases[] = {
        {"relay provider failure", movie,
         HttpAnswer::json(502, R"({"status":503,"provider":"deepgram down"})"),
         "The AI service answered 503: deepgram down", 1},
        {"relay answers 500 text",
         movie,
         {500, "upstream exploded", {}},
         "Quenlo answered 500: upstream exploded",
         1},
        {"no words member", movie,
         HttpAnswer::json(200, R"({"results":{"channels":[{"alternatives":[{}]}]}})"),
         "Deepgram returned no words. Is there speech in this video?", 1},
        {"null results", movie, HttpAnswer::json(200, R"({"results":null})"),
         "Deepgram returned no words. Is there speech in this video?", 1},
        {"a word without a start", movie,
         HttpAnswer::json(
             200, R"({"results":{"channels":[{"alternatives":[{"words":[{"word":"x","end":1}]}]}]}})"),
         "The value at results.channels[0].alternatives[0].words[0].start is missing.", 1},
        {"HTML instead of JSON",
         movie,
         {200, "<html>portal</html>", {{"Content-Type", "text/html"}}},
         "Quenlo answered 200: <html>portal</html>",
         1},
        {"relay closes mid-answer",
         movie,
         {200, "{\"res", {}, HttpAnswer::Behaviour::closeMidBody},
         "Quenlo could not be reached: ",
         1},
        {"no sound track", fixtures::media("silent.mp4"), {}, "There is no audio to transcribe.", 0},
        {"too short to cut",
         fixtures::media("blip.wav"),
         {},
         "Deepgram returned no words. Is there speech in this video?",
         0},
        {"missing file", QDir::home().filePath("gone.mp4"), {}, "Could not open gone.mp4", 0},
    };
    for (const FailureCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The counts below are per row, so this depends on answerWith starting the list of
        // requests afresh.
        relay().answerWith([&](const HttpRequest &) { return row.answer; });
        const Result<QList<CaptionWord>> words = fixtures::await(client().transcribe(row.file));
        ASSERT_FALSE(words);
        // Just the start is compared, since some sentences, like the one for a broken connection,
        // go on with a reason the table leaves open.
        EXPECT_TRUE(words.error().message.startsWith(row.message)) << qPrintable(words.error().message);
        EXPECT_EQ(relay().requests().size(), row.requests);
        EXPECT_EQ(chunksLeftBehind(), QStringList());
    }
}

TEST(DeepgramClient, AnEmptyTokenIsStillSentAndTheRejectionAsksForTheAccount)
{
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(401, R"({"error":"no token"})"); });
    // Has to exist before the call, as a spy records only signals emitted after it was connected.
    QSignalSpy posted(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification);
    const Result<QList<CaptionWord>> words
        = fixtures::await(client("").transcribe(fixtures::media("stereo-sound.mp4")));
    ASSERT_FALSE(words);
    // The caller gets the account error and not the relay's own "no token" text, and the
    // notification goes out once.
    EXPECT_EQ(words.error(), QuenloError::invalidToken().error());
    EXPECT_EQ(posted.count(), 1);
    ASSERT_EQ(relay().requests().size(), 1);
    // The header is sent with nothing after the space, which leaves the rejection to the relay.
    EXPECT_EQ(relay().requests()[0].header("Authorization"), QByteArray("Bearer "));
    EXPECT_EQ(chunksLeftBehind(), QStringList());
}

TEST(DeepgramClient, AStalledRelayTimesOutWithTheGivenTimeout)
{
    // The relay takes the request and never answers, so only the client's own timeout can end the
    // wait.
    relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    DeepgramClient impatient = client();
    // Short enough to keep the test quick; the field can be changed on a finished client, as with
    // chunkSeconds.
    impatient.timeout = 0.3;
    const Result<QList<CaptionWord>> words
        = fixtures::await(impatient.transcribe(fixtures::media("stereo-sound.mp4")));
    ASSERT_FALSE(words);
    EXPECT_EQ(words.error().message, "Quenlo could not be reached: The request timed out.");
    EXPECT_EQ(chunksLeftBehind(), QStringList());
}

} // namespace
