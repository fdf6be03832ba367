// The video-analysis client against the fake relay: inline and uploaded videos, the exact requests,
// the upload's states and polls, the gateway's failures and the reading of the model's answer.
#include "templates/GeminiClient.h"
#include "account/QuenloAPI.h"
#include "account/QuenloAccountNeeded.h"
#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "fixtures/RelayEnvironment.h"
#include "templates/ReelDownloader.h"
#include "templates/StoppableWait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The "extra" key is no part of the analysis the client decodes. It must not make decoding fail,
// and it must still be there in the raw value the client hands back beside the analysis.
const QByteArray kAnswer
    = R"({"duration":4,"summary":"A dog","shots":[{"start":0,"end":4,"description":"Dog"}],"extra":1})";

// Wraps an answer the way the model's reply carries it, as a string at
// candidates[0].content.parts[0].text. The answer's own JSON is escaped inside that string, so the
// client has to parse twice, and a test can pass text that is not JSON while the reply around it
// stays valid.
QByteArray generateReply(const QByteArray &answerText)
{
    return JSONValue::object(
               {{"candidates",
                 JSONValue::array({JSONValue::object(
                     {{"content",
                       JSONValue::object(
                           {{"parts",
                             JSONValue::array({JSONValue::object({{"text", QString(answerText)}})})}})}})})}})
        .text()
        .toUtf8();
}

// What one run leaves behind: the client's result together with the progress lines it reported, in
// the order they came.
struct Analysis
{
    QuenloResult<GeminiClient::Analyzed> result;
    QStringList log;
};

// Each test gets a fresh folder and client, while the relay is reached through relay(). Installing
// a handler with answerWith also starts the relay's request list afresh; the loops below depend on
// that when they compare the number of requests after each round.
class GeminiClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The default handler ignores the path and gives a usable answer, so a test that installs
        // no handler of its own sees an inline analysis succeed.
        relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, generateReply(kAnswer)); });
    }

    // The content is only the letter v repeated. For these tests the size decides between the
    // inline and the upload route, and the extension decides the MIME type, so no real video is
    // needed.
    QString video(const QString &name, qint64 size)
    {
        const QString path = m_folder.filePath(name);
        fixtures::writeAll(path, QByteArray(size, 'v'));
        return path;
    }

    // Runs one analysis to its end. The log may be captured by reference because await returns
    // only when the result is there. The 4.5 comes back as durationSeconds in the request bodies
    // the tests expect.
    Analysis analyze(const QString &path, std::stop_token stop = {})
    {
        QStringList log;
        auto result = fixtures::await(
            m_client.analyze(path, 4.5, [&log](const QString &line) { log.append(line); }, stop));
        return {std::move(result), log};
    }

    // Lies under the relay's base but outside its /v1 service path, so the transfer lands in the
    // same request list as the service calls and can be told apart by its path.
    QString uploadUrl() const { return relay().base() + QStringLiteral("/upload/session-1"); }

    // The gateway of a whole upload: the start, the transfer, `polls` as the states of the polls
    // in turn, then the answer.
    void answerUpload(const QByteArray &transferReply, QList<QByteArray> polls = {})
    {
        // The lambda outlives this call, so it holds the replies by value. It is mutable because
        // takeFirst uses up its own copy of the polls, one state for each poll.
        relay().answerWith([this, transferReply, polls](const HttpRequest &request) mutable {
            const QString path = request.path();
            if (path.endsWith("/upload/start"))
                return HttpAnswer::json(200, JSONValue::object({{"uploadUrl", uploadUrl()}}).text().toUtf8());
            if (path.endsWith("/upload/session-1"))
                return HttpAnswer::json(200, transferReply);
            // Once the list is used up, a poll gets an object without a state, which the client
            // takes as ready. Running out of states therefore ends the polling instead of
            // prolonging it.
            if (path.contains("/ai/gemini/files/"))
                return HttpAnswer::json(200, polls.isEmpty() ? "{}" : polls.takeFirst());
            return HttpAnswer::json(200, generateReply(kAnswer));
        });
    }

    QTemporaryDir m_folder;
    // The 1 ms between polls keeps the upload tests quick, and 100 is the most polls the client
    // makes before it gives up. Tests change single fields, such as the token, a timeout or the
    // poll interval, before they call analyze.
    GeminiClient m_client {"tok", "gemini-test", 600, 600, 60, 1ms, 100};
};

// The size is exactly the limit, which still counts as inline: one request carries the video and
// no upload is opened.
TEST_F(GeminiClientTest, ASmallVideoGoesInlineInOneExactRequest)
{
    const QString path = video("reel.MOV", GeminiClient::inlineLimit);
    const Analysis run = analyze(path);
    ASSERT_TRUE(run.result.ok()) << qPrintable(run.result.error().message);
    EXPECT_EQ(run.log, QStringList {"Asking gemini-test to decompose the reel"});
    EXPECT_EQ(run.result->analysis.summary, "A dog");
    // Compares with the whole parsed answer, so the unknown "extra" key has to survive here
    // although the decoded analysis has no use for it.
    EXPECT_EQ(run.result->raw, *JSONValue::parse(kAnswer.toStdString()));

    ASSERT_EQ(relay().requests().size(), 1);
    const HttpRequest &sent = relay().requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path(), "/relay/v1/ai/gemini/generate");
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
    EXPECT_EQ(sent.header("X-Quenlo-Client"), QuenloAPI::clientHeader().toUtf8());
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("X-Quenlo-Feature"), "clone");
    // The upper-case MOV in the file name must still give video/quicktime, and the file's bytes
    // travel as Base64 text inside the JSON.
    const JSONValue part = JSONValue::object(
        {{"inline_data",
          JSONValue::object({{"mime_type", "video/quicktime"},
                             {"data", QString::fromLatin1(fixtures::readAll(path).toBase64())}})},
         {"video_metadata", JSONValue::object({{"fps", 5}})}});
    const JSONValue expected = JSONValue::object(
        {{"model", "gemini-test"}, {"request", GeminiClient::requestBody(part)}, {"durationSeconds", 4.5}});
    // A comparison of the serialised bytes, not of parsed values, so a renamed key or a number
    // written differently also fails.
    EXPECT_EQ(sent.body, expected.text().toUtf8());
}

// The beginning, the end and the length together pin the prompt. An edit to its wording that
// changes the length needs the number here changed as well.
TEST_F(GeminiClientTest, TheRequestHoldsThePromptWordForWord)
{
    const JSONValue body = GeminiClient::requestBody(JSONValue::object({{"file_data", "x"}}));
    const JSONValue &parts = (*body["contents"].elements())[0]["parts"];
    ASSERT_EQ(parts.elements()->size(), 2);
    // The video part goes first and the prompt second; the caller's part is passed through
    // untouched, whatever it holds.
    EXPECT_EQ((*parts.elements())[0], JSONValue::object({{"file_data", "x"}}));
    const QString prompt = *(*parts.elements())[1]["text"].string();
    EXPECT_TRUE(prompt.startsWith(
        "You are a video editor's assistant. Watch this short-form vertical video (a reel)"));
    EXPECT_TRUE(
        prompt.endsWith("Times must be within the video's length; the shots should cover the whole video "
                        "without gaps."));
    // QString counts UTF-16 code units, not UTF-8 bytes.
    EXPECT_EQ(prompt.size(), 1019);
    EXPECT_EQ(body["generationConfig"].text(),
              JSONValue::object({{"responseMimeType", "application/json"},
                                 {"responseSchema", GeminiClient::schema()},
                                 {"temperature", 0.2}})
                  .text());
}

// One byte over the inline limit switches to the upload route: start, transfer, polls until the
// state is no longer PROCESSING, then the generate request that names the uploaded file by its
// URI.
TEST_F(GeminiClientTest, ALargerVideoIsUploadedWithoutTheServiceHeadersAndPolled)
{
    // The odd file name shows how the poll's path is made: each "files/" is taken out, so
    // "files/abcfiles/def" is polled as abcdef. The second poll's reply has no state at all, which
    // ends the polling as ready.
    answerUpload(R"({"file":{"name":"files/abcfiles/def","uri":"https://files.example/abc"}})",
                 {R"({"state":"PROCESSING"})", R"({"name":"x"})"});
    const QString path = video("reel.webm", GeminiClient::inlineLimit + 1);
    const Analysis run = analyze(path);
    ASSERT_TRUE(run.result.ok()) << qPrintable(run.result.error().message);
    EXPECT_EQ(run.log,
              (QStringList {"Uploading 2 MB to Gemini", "Asking gemini-test to decompose the reel"}));

    // Five requests in a fixed order: the start at 0, the transfer at 1, the two polls at 2 and 3,
    // and the generate request at 4.
    const QList<HttpRequest> &sent = relay().requests();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].path(), "/relay/v1/ai/gemini/upload/start");
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, R"({"displayName":"reel.webm","mimeType":"video/webm","sizeBytes":2097153})");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok");

    EXPECT_EQ(sent[1].path(), "/relay/upload/session-1");
    EXPECT_EQ(sent[1].method, "POST");
    // Offset 0 together with "upload, finalize" sends the whole file and closes the upload in a
    // single request, so there are no further chunks to keep in step.
    EXPECT_EQ(sent[1].header("X-Goog-Upload-Offset"), "0");
    EXPECT_EQ(sent[1].header("X-Goog-Upload-Command"), "upload, finalize");
    EXPECT_EQ(sent[1].header("Content-Length"), "2097153");
    // The upload address comes out of a reply and is not one of the service's own paths, so the
    // account's token and the service headers must not go along with the file.
    for (const QByteArray &header : {"Authorization", "X-Quenlo-Client", "X-Quenlo-Feature"})
        EXPECT_EQ(sent[1].header(header), std::nullopt) << header.constData();
    EXPECT_EQ(sent[1].body, fixtures::readAll(path));

    for (int poll : {2, 3}) {
        EXPECT_EQ(sent[poll].method, "GET");
        EXPECT_EQ(sent[poll].path(), "/relay/v1/ai/gemini/files/abcdef");
        EXPECT_EQ(sent[poll].header("Authorization"), "Bearer tok");
    }
    // Apart from the file's URI in place of its bytes, the part has the same shape as the inline
    // one, including the frame rate.
    const JSONValue part = JSONValue::object(
        {{"file_data",
          JSONValue::object({{"mime_type", "video/webm"}, {"file_uri", "https://files.example/abc"}})},
         {"video_metadata", JSONValue::object({{"fps", 5}})}});
    EXPECT_EQ(sent[4].body,
              JSONValue::object({{"model", "gemini-test"},
                                 {"request", GeminiClient::requestBody(part)},
                                 {"durationSeconds", 4.5}})
                  .text()
                  .toUtf8());
}

// Each row breaks the upload at one point and checks both the sentence and how far the client got.
// A state such as BROKEN fails like FAILED and is quoted in the message, and a file name holding
// ".." is refused before it can become part of a poll's path.
TEST_F(GeminiClientTest, TheUploadFailsWithTheSentenceOfItsFault)
{
    const QString path = video("reel.mp4", GeminiClient::inlineLimit + 10);
    const QByteArray file = R"({"file":{"name":"files/f1","uri":"u1"}})";
    const struct
    {
        const char *name;
        std::function<HttpAnswer(const HttpRequest &)> transfer; // null: the usual file reply
        QList<QByteArray> polls;
        const char *message;
        // Counts the start and the transfer too: 2 means the client gave up without polling, 4
        // means two polls followed, and 102 means the full 100 polls. No row reaches the generate
        // request.
        int requests;
    } cases[] = {
        {"a failed state in the upload reply",
         [](auto &) { return HttpAnswer::json(200, R"({"file":{"name":"n","uri":"u","state":"FAILED"}})"); },
         {},
         "Gemini could not process the video (FAILED).",
         2},
        {"a failed state in a poll",
         {},
         {R"({"state":"PROCESSING"})", R"({"state":"BROKEN"})"},
         "Gemini could not process the video (BROKEN).",
         4},
        {"still processing at the limit",
         {},
         QList<QByteArray>(100, R"({"state":"PROCESSING"})"),
         "Gemini is still processing the upload after five minutes.",
         102},
        {"a transfer refused",
         [](auto &) { return HttpAnswer::json(403, "{}"); },
         {},
         "Gemini upload failed (HTTP 403).",
         2},
        {"a transfer reply without a file",
         [](auto &) { return HttpAnswer::json(200, R"({"file":{"name":"n"}})"); },
         {},
         "Gemini upload returned no file.",
         2},
        {"a file id that climbs out of the files path",
         [](auto &) { return HttpAnswer::json(200, R"({"file":{"name":"files/../../me","uri":"u"}})"); },
         {},
         "Gemini upload returned no file.",
         2},
        {"a transfer reply that is a list",
         [](auto &) { return HttpAnswer::json(200, "[]"); },
         {},
         "Gemini upload returned no file.",
         2},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The rows are const and takeFirst shortens the list, so each round works on a copy.
        QList<QByteArray> polls = row.polls;
        const auto transfer = row.transfer;
        // Capturing the loop's locals by reference is enough here, because analyze waits for the
        // result before the round ends and the next round installs a new handler.
        relay().answerWith([&](const HttpRequest &request) {
            if (request.path().endsWith("/upload/start"))
                return HttpAnswer::json(200, JSONValue::object({{"uploadUrl", uploadUrl()}}).text().toUtf8());
            // An empty std::function tests as false, so rows that leave the transfer out get the
            // ordinary file reply and go on to their polls.
            if (request.path().endsWith("/upload/session-1"))
                return transfer ? transfer(request) : HttpAnswer::json(200, file);
            if (request.path().contains("/files/"))
                return HttpAnswer::json(200, polls.isEmpty() ? "{}" : polls.takeFirst());
            return HttpAnswer::json(200, generateReply(kAnswer));
        });
        const Analysis run = analyze(path);
        ASSERT_FALSE(run.result.ok());
        EXPECT_EQ(run.result.error().message, row.message);
        EXPECT_EQ(relay().requests().size(), row.requests);
    }
}

// The address is missing, is a number, or is text that makes no usable URL. All three give the
// same sentence, and the single request shows that the file was never sent anywhere.
TEST_F(GeminiClientTest, AnUploadThatWasNotOpenedSendsNoFile)
{
    const QString path = video("reel.mp4", GeminiClient::inlineLimit + 1);
    for (const QByteArray &start : {QByteArray("{}"), QByteArray(R"({"uploadUrl":7})"),
                                    QByteArray(R"({"uploadUrl":"no scheme here"})")}) {
        relay().answerWith([&](const HttpRequest &) { return HttpAnswer::json(200, start); });
        const Analysis run = analyze(path);
        ASSERT_FALSE(run.result.ok());
        EXPECT_EQ(run.result.error().message, "Quenlo did not open an upload.") << start.constData();
        EXPECT_EQ(relay().requests().size(), 1);
    }
}

TEST_F(GeminiClientTest, AnEmptyTokenSendsAndReadsNothing)
{
    m_client.token.clear();
    // The file does not exist on purpose. Getting notConnected instead of a read error shows that
    // the token is checked before the file is touched.
    const Analysis run = analyze(m_folder.filePath("missing.mp4"));
    ASSERT_TRUE(run.result.quenloError());
    EXPECT_EQ(run.result.quenloError()->kind, QuenloError::Kind::notConnected);
    EXPECT_TRUE(relay().requests().isEmpty());
    EXPECT_TRUE(run.log.isEmpty());
}

// With a token present the missing file is what fails, and it does so before any request goes out.
// Only the start of the message is fixed; the rest is left open.
TEST_F(GeminiClientTest, AVideoThatCannotBeReadIsTheResult)
{
    const Analysis run = analyze(m_folder.filePath("missing.mp4"));
    ASSERT_FALSE(run.result.ok());
    EXPECT_TRUE(run.result.error().message.startsWith("The video could not be read: "))
        << qPrintable(run.result.error().message);
    EXPECT_TRUE(relay().requests().isEmpty());
}

// The video is small, so each row's answer meets the generate request directly. JSON null counts
// as not JSON, while a bare number is valid JSON that merely holds no text. In a 502 with a
// provider, the status in the body replaces the outer one, so 429 is reported.
TEST_F(GeminiClientTest, GatewayFailuresKeepTheServiceClientsErrors)
{
    const QString path = video("reel.mp4", 100);
    const QByteArray long300 = QByteArray(300, 'z');
    const struct
    {
        const char *name;
        HttpAnswer answer;
        // Empty for the connection cut in mid-body, where the kind of error is checked instead of
        // a sentence.
        QString message;
    } cases[] = {
        {"not JSON", HttpAnswer::json(200, "<html>"), "Gemini sent something that is not JSON."},
        {"JSON null", HttpAnswer::json(200, "null"), "Gemini sent something that is not JSON."},
        {"an empty body", HttpAnswer::json(200, ""), "Gemini sent something that is not JSON."},
        {"a number", HttpAnswer::json(200, "12"), "Gemini returned nothing usable (no text in the answer)."},
        {"invalid UTF-8", HttpAnswer::json(200, "{\"candidates\":\"\xff\"}"),
         "Gemini returned nothing usable (no text in the answer)."},
        {"502 without a provider", HttpAnswer::json(502, "{}"),
         "The AI service answered 502: temporary failure"},
        {"502 with a provider", HttpAnswer::json(502, R"({"status":429,"provider":"rate limited"})"),
         "The AI service answered 429: rate limited"},
        {"500 with a long body", HttpAnswer {500, long300, {}}, "Quenlo answered 500: " + QString(200, u'z')},
        {"cut off", HttpAnswer {200, R"({"candidates":)", {}, HttpAnswer::Behaviour::closeMidBody}, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        relay().answerWith([&](const HttpRequest &) { return row.answer; });
        const Analysis run = analyze(path);
        ASSERT_FALSE(run.result.ok());
        // A body of 300 letters is quoted only up to 200 characters, as the row with status 500
        // expects.
        if (row.message.isEmpty())
            EXPECT_EQ(run.result.quenloError()->kind, QuenloError::Kind::network);
        else
            EXPECT_EQ(run.result.error().message, row.message);
    }

    // The spy has to exist before the 401 arrives, since it records only signals sent after its
    // construction. Created after the loop, it counts this one refusal alone.
    QSignalSpy posted(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification);
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(401, "{}"); });
    const Analysis revoked = analyze(path);
    ASSERT_TRUE(revoked.result.quenloError());
    EXPECT_EQ(revoked.result.quenloError()->kind, QuenloError::Kind::invalidToken);
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(GeminiClientTest, AStalledGatewayTimesOut)
{
    // Shortens only the generate request's limit. The small video goes inline, so that is the
    // request that stalls.
    m_client.generateTimeout = 0.3;
    relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    const Analysis run = analyze(video("reel.mp4", 100));
    ASSERT_TRUE(run.result.quenloError());
    EXPECT_EQ(run.result.error().message, "Quenlo could not be reached: The request timed out.");

    // The transfer has a limit of its own. Its error comes without the "Quenlo could not be
    // reached" opening, unlike that of a service request, which tells the two routes apart.
    m_client.transferTimeout = 0.3;
    relay().answerWith([this](const HttpRequest &request) {
        if (request.path().endsWith("/upload/start"))
            return HttpAnswer::json(200, JSONValue::object({{"uploadUrl", uploadUrl()}}).text().toUtf8());
        return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall};
    });
    const Analysis transfer = analyze(video("large.mp4", GeminiClient::inlineLimit + 1));
    ASSERT_FALSE(transfer.result.ok());
    EXPECT_EQ(transfer.result.error().message, "The request timed out.");
    // The start and the stalled transfer; the earlier inline request is no longer in the list,
    // because a new handler was installed since.
    EXPECT_EQ(relay().requests().size(), 2);
}

TEST_F(GeminiClientTest, AStopEndsTheWaitForAPollAndAbortsARequestInFlight)
{
    // With an hour between polls, the test can finish promptly only if the stop really cuts the
    // wait short.
    m_client.pollInterval = 1h;
    std::stop_source waiting;
    const QString path = video("reel.mp4", GeminiClient::inlineLimit + 1);
    relay().answerWith([&](const HttpRequest &request) {
        if (request.path().endsWith("/upload/start"))
            return HttpAnswer::json(200, JSONValue::object({{"uploadUrl", uploadUrl()}}).text().toUtf8());
        // Asks for the stop while the transfer is being answered, so it may reach the client
        // before or after that reply does. Hence the two errors accepted below.
        waiting.request_stop();
        return HttpAnswer::json(200, R"({"file":{"name":"files/f","uri":"u"}})");
    });
    // The stop aborts the transfer's answer or, when that was in, ends the hour's wait for a poll.
    const Analysis slept = analyze(path, waiting.get_token());
    ASSERT_FALSE(slept.result.ok());
    EXPECT_TRUE(slept.result.error() == ReelDownloader::cancelledError()
                || slept.result.error().message == "The request was cancelled.")
        << qPrintable(slept.result.error().message);
    // Whichever way the stop took effect, neither a poll nor a generate request may follow the
    // transfer.
    EXPECT_EQ(relay().requests().size(), 2);

    // A stop source cannot be reset once it has been asked to stop, so the second half needs a new
    // one.
    std::stop_source sending;
    relay().answerWith([&](const HttpRequest &) {
        sending.request_stop();
        // The answer never completes, so nothing but the abort can end the request before its long
        // time limit.
        return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall};
    });
    const Analysis aborted = analyze(video("small.mp4", 10), sending.get_token());
    ASSERT_TRUE(aborted.result.quenloError());
    EXPECT_EQ(aborted.result.error().message, "Quenlo could not be reached: The request was cancelled.");
}

// The wait yields false when it was stopped and true when the time ran out. The hour makes a
// missed stop plain, as the test would hang.
TEST(StoppableWait, AStopEndsTheWaitAtOnce)
{
    std::stop_source early;
    early.request_stop();
    EXPECT_FALSE(fixtures::await(waitUnlessStopped(1h, early.get_token())));

    std::stop_source later;
    // A timer of zero fires only when the event loop runs, which is inside await, so the stop
    // arrives once the wait has begun rather than before it.
    QTimer::singleShot(0, [&later] { later.request_stop(); });
    EXPECT_FALSE(fixtures::await(waitUnlessStopped(1h, later.get_token())));

    // A default-constructed token has no stop source behind it and can never be stopped, so this
    // wait runs its full time.
    EXPECT_TRUE(fixtures::await(waitUnlessStopped(1ms, std::stop_token {})));
}

// Works on parsed replies without the relay. Text parts are joined and parts without text skipped,
// so the first row's halves become {"summary":"S"}. A finish reason wins over a block reason.
// Times are checked for their type but not their order: a shot from 9 to 1 still decodes.
TEST(GeminiAnswer, TheFirstCandidatesTextIsTheAnalysis)
{
    // The string is never closed, so the answer is not JSON. The quote in the message is cut at
    // 200 characters, not bytes: the 12 characters of the opening and 188 of the 250 accented
    // letters, each of which takes two bytes in UTF-8.
    const QString cutOff = QStringLiteral(R"({"summary":")") + QString(250, u'é');
    const struct
    {
        const char *name;
        QByteArray reply;
        QString message; // empty: the answer decodes
    } cases[] = {
        {"two halves",
         R"({"candidates":[{"content":{"parts":[{"text":"{\"summary\":"},{"inline":1},{"text":"\"S\"}"}]}}]})",
         {}},
        {"block reason", R"({"candidates":[],"promptFeedback":{"blockReason":"SAFETY"}})",
         "Gemini returned nothing usable (SAFETY)."},
        {"finish reason first",
         R"({"candidates":[{"finishReason":"MAX_TOKENS"}],"promptFeedback":{"blockReason":"SAFETY"}})",
         "Gemini returned nothing usable (MAX_TOKENS)."},
        {"a list", "[1]", "Gemini returned nothing usable (no text in the answer)."},
        {"candidates not a list", R"({"candidates":{"content":1}})",
         "Gemini returned nothing usable (no text in the answer)."},
        {"cut off", generateReply(cutOff.toUtf8()), "Gemini's answer was not JSON: " + cutOff.left(200)},
        {"fenced", generateReply("```json\n{}\n```"), "Gemini's answer was not JSON: ```json\n{}\n```"},
        {"a number", generateReply("42"),
         "Gemini's answer did not fit the analysis: Expected an object but found a number."},
        {"a time as text", generateReply(R"({"shots":[{"start":"1.5"}]})"),
         "Gemini's answer did not fit the analysis: Expected a number but found text. (at shots.[0].start)"},
        {"start after end", generateReply(R"({"shots":[{"start":9,"end":1}],"texts":[{}]})"), {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The parse is dereferenced unchecked, so each row's reply must itself be valid JSON.
        // Broken answers belong inside the text, where generateReply escapes them.
        const Result<GeminiClient::Analyzed> parsed
            = GeminiClient::parseAnalysis(*JSONValue::parse(row.reply.toStdString()));
        EXPECT_EQ(parsed.ok(), row.message.isEmpty());
        if (!parsed.ok())
            EXPECT_EQ(parsed.error().message, row.message);
    }
}

// An unlisted extension such as avi, or none at all, falls back to video/mp4 instead of failing.
TEST(GeminiAnswer, MimeTypesFollowTheExtensionInAnyCase)
{
    const struct
    {
        const char *file;
        const char *mime;
    } cases[] = {{"a.MOV", "video/quicktime"}, {"a.webm", "video/webm"}, {"a.mkv", "video/x-matroska"},
                 {"a.M4V", "video/x-m4v"},     {"a.mp4", "video/mp4"},   {"noextension", "video/mp4"},
                 {"a.avi", "video/mp4"}};
    for (const auto &row : cases)
        EXPECT_EQ(GeminiClient::mimeType(row.file), row.mime) << row.file;
}

} // namespace
