/*
 * Runs the service client against the suite's shared fake relay. Tests script the relay's reply
 * with answerWith, drive one request coroutine to its end with fixtures::await, and then check
 * either the typed result or the requests the relay recorded. Cases that need no reply build a URL
 * by hand and pass it to QuenloClient::send, or call the QuenloAPI helpers directly. The base
 * address is read once per process, so a different one is tried by starting this same executable
 * again with a filter for a single test and reading its standard output.
 */
#include "account/QuenloClient.h"
#include "account/QuenloAPI.h"
#include "account/QuenloAccountNeeded.h"
#include "fixtures/Await.h"
#include "fixtures/RelayEnvironment.h"
#include "fixtures/SuiteMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <QCoroTask>

namespace {

// Blocks until the call has finished, so the tests read as plain sequential code. The client is a
// temporary, but it lives until the end of the whole return expression, which includes the await,
// so it outlasts the coroutine it started.
QuenloResult<JSONValue::Object> callJson(const QString &token, const QString &path, const QByteArray &method,
                                         std::optional<JSONValue> body = std::nullopt,
                                         QHash<QByteArray, QByteArray> headers = {}, double timeout = 10)
{
    return fixtures::await(
        QuenloClient {token}.json(path, method, std::move(body), std::move(headers), timeout));
}

// One scripted reply and the outcome it must produce.
struct StatusCase
{
    const char *name;
    int status;
    QByteArray body;
    std::optional<QuenloError> error; // none: success
    // Left empty where the text is not compared; it does not mean that an empty message is
    // expected.
    QString description;
};

TEST(QuenloClient, AnswersBecomeObjectsOrTheErrorTheirStatusMeans)
{
    // Two different halves make the position of the cut visible: the first 200 bytes are 150 times
    // x and then 50 times y.
    const QByteArray long300 = QByteArray(150, 'x') + QByteArray(150, 'y');
    // In UTF-8 the é takes two bytes, here the 200th and the 201st. A cut at 200 bytes keeps only
    // its first half, which is not valid text, so the error is expected to say "no details"
    // instead of showing a broken character.
    const QByteArray cutInCharacter = QByteArray(199, 'a') + "é and more";
    // Success needs more than a 2xx status: a body that is there must be a JSON object, so HTML or
    // an array under 200 is still an http error. Status 502 is read differently from the others:
    // its body may carry the provider's own status and text, which then replace the outer ones.
    // Each unusable field falls back by itself to 502 or "temporary failure", as 429.5 and the
    // number 7 show.
    const StatusCase cases[] = {
        {"204 empty", 204, "", {}, {}},
        {"200 object", 200, R"({"ok":true})", {}, {}},
        {"500 plain text", 500, "Internal error", QuenloError::http(500, "Internal error"),
         "Quenlo answered 500: Internal error"},
        {"500 error member", 500, R"({"error":"boom"})", QuenloError::http(500, "boom"),
         "Quenlo answered 500: boom"},
        {"400 empty", 400, "", QuenloError::http(400, ""), "Quenlo answered 400: "},
        {"404 empty error member falls back to the body", 404, R"({"error":""})",
         QuenloError::http(404, R"({"error":""})"), R"(Quenlo answered 404: {"error":""})"},
        {"502 empty object", 502, "{}", QuenloError::provider(502, "temporary failure"),
         "The AI service answered 502: temporary failure"},
        {"502 with provider", 502, R"({"status":429,"provider":"rate limited"})",
         QuenloError::provider(429, "rate limited"), "The AI service answered 429: rate limited"},
        {"502 with a fractional status", 502, R"({"status":429.5,"provider":7})",
         QuenloError::provider(502, "temporary failure"), "The AI service answered 502: temporary failure"},
        {"503 long body is cut at 200 bytes",
         503,
         long300,
         QuenloError::http(503, QString(long300.left(200))),
         {}},
        {"cut inside a character", 503, cutInCharacter, QuenloError::http(503, "no details"),
         "Quenlo answered 503: no details"},
        {"200 HTML is not a success", 200, "<html>Sign in to the network</html>",
         QuenloError::http(200, "<html>Sign in to the network</html>"),
         "Quenlo answered 200: <html>Sign in to the network</html>"},
        {"200 array is not a success", 200, "[1,2]", QuenloError::http(200, "[1,2]"), {}},
    };
    for (const StatusCase &row : cases) {
        SCOPED_TRACE(row.name);
        relay().answerWith([&](const HttpRequest &) { return HttpAnswer {row.status, row.body, {}}; });
        const QuenloResult<JSONValue::Object> result = callJson("tok", "thing", "GET");
        // Fatal on purpose, because the code below dereferences the result or the error according
        // to the row.
        ASSERT_EQ(result.ok(), !row.error);
        if (!row.error) {
            // The 204 row has no body to parse, so for it success alone is checked.
            if (!row.body.isEmpty()) {
                EXPECT_EQ(JSONValue(*result), *JSONValue::parse(row.body.toStdString()));
            }
            continue;
        }
        ASSERT_TRUE(result.quenloError());
        EXPECT_EQ(*result.quenloError(), *row.error);
        if (!row.description.isEmpty()) {
            EXPECT_EQ(result.error().message, row.description);
        }
    }
}

// The body's "bad token" must not reach the user: a 401 is turned into the fixed text about a
// revoked connection, whatever detail the service sent. The token is empty here, which shows that
// an empty token is still sent and judged by the service.
TEST(QuenloClient, A401PostsTheAccountNotificationOnceAndMeansARevokedToken)
{
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(401, R"({"error":"bad token"})"); });
    // A spy counts only the signals emitted after it is built, so it has to exist before the call.
    QSignalSpy posted(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification);
    const QuenloResult<JSONValue::Object> result = callJson("", "me", "GET");
    ASSERT_TRUE(result.quenloError());
    EXPECT_EQ(result.quenloError()->kind, QuenloError::Kind::invalidToken);
    EXPECT_EQ(result.error().message,
              "This computer's connection to your Quenlo account was revoked. Connect "
              "again in Settings › Account.");
    EXPECT_EQ(posted.count(), 1);
}

TEST(QuenloClient, JsonSendsTheStandardHeadersTheBodyAndTheJoinedPath)
{
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, "{}"); });
    // The caller's headers are laid over the standard ones: X-Extra is added, while
    // X-Quenlo-Client replaces the client's own value. The slashes inside the path must survive
    // the join, and the empty token gives the bare "Bearer " prefix.
    ASSERT_TRUE(callJson("", "ai/gemini/files/abc", "POST", JSONValue::object({{"a", 1}, {"b", "x/y"}}),
                         {{"X-Extra", "1"}, {"X-Quenlo-Client", "override"}}));
    // The same call without a body or extra headers shows the defaults: the client's own
    // X-Quenlo-Client value and no Content-Type.
    ASSERT_TRUE(callJson("tok", "me", "GET"));
    // The relay is shared by the whole suite, so this holds only while its record contains nothing
    // but this test's requests. It is fatal because both entries are indexed below.
    ASSERT_EQ(relay().requests().size(), 2);

    const HttpRequest &post = relay().requests()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path(), "/relay/v1/ai/gemini/files/abc");
    EXPECT_EQ(post.header("Authorization"), QByteArray("Bearer "));
    EXPECT_EQ(post.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(post.header("X-Quenlo-Client"), QByteArray("override"));
    EXPECT_EQ(post.header("X-Extra"), QByteArray("1"));
    EXPECT_EQ(post.body, R"({"a":1,"b":"x/y"})");

    const HttpRequest &get = relay().requests()[1];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path(), "/relay/v1/me");
    EXPECT_EQ(get.header("Authorization"), QByteArray("Bearer tok"));
    EXPECT_EQ(get.header("X-Quenlo-Client"), QuenloAPI::clientHeader().toUtf8());
    EXPECT_FALSE(get.header("Content-Type"));
    EXPECT_TRUE(get.body.isEmpty());
}

TEST(QuenloClient, ClientHeaderNamesTheVersionAndTheSystem)
{
    // The pattern is anchored at both ends and wants exactly two numbers for the system: "Linux
    // 6.8" matches, while "Linux 6.8.0" does not.
    EXPECT_TRUE(
        QRegularExpression(R"(^vistrel/\S+ \(Linux \d+\.\d+\)$)").match(QuenloAPI::clientHeader()).hasMatch())
        << qPrintable(QuenloAPI::clientHeader());
}

// A reply that breaks off or never comes, with the message it must lead to. An empty description
// leaves the wording after the common prefix open.
struct TransportCase
{
    const char *name;
    HttpAnswer answer;
    QString description;
};

TEST(QuenloClient, TransportFailuresAreNetworkErrors)
{
    // Both rows carry status 200, so the kind of error has to come from the failed transfer and
    // not from the status. The first one stops in the middle of a JSON object, which must not be
    // reported as an http error with a partial body.
    const TransportCase cases[] = {
        {"closed mid-answer", {200, R"({"partial":)", {}, HttpAnswer::Behaviour::closeMidBody}, {}},
        {"stalled",
         {200, {}, {}, HttpAnswer::Behaviour::stall},
         "Quenlo could not be reached: The request timed out."},
    };
    for (const TransportCase &row : cases) {
        SCOPED_TRACE(row.name);
        relay().answerWith([&](const HttpRequest &) { return row.answer; });
        // The stalled row ends only through the timeout, so 0.3 replaces the helper's default of
        // 10 to keep the test short.
        const QuenloResult<JSONValue::Object> result = callJson("tok", "thing", "GET", std::nullopt, {}, 0.3);
        ASSERT_TRUE(result.quenloError());
        EXPECT_EQ(result.quenloError()->kind, QuenloError::Kind::network);
        EXPECT_TRUE(result.error().message.startsWith("Quenlo could not be reached: "))
            << qPrintable(result.error().message);
        if (!row.description.isEmpty()) {
            EXPECT_EQ(result.error().message, row.description);
        }
    }
}

TEST(QuenloClient, NothingListeningIsANetworkError)
{
    // Listening without a port number lets the system pick a free one, and closing the server
    // leaves that port with nobody behind it. The number has to be read before close(), since a
    // server that is not listening reports port 0.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/v1/me").arg(closed.serverPort()));
    closed.close();
    // The request is built and sent by hand because json() takes only a path and joins it to the
    // process's own base, which is the relay.
    const QuenloResult<JSONValue::Object> result
        = fixtures::await(QuenloClient::send({QuenloClient {"tok"}.request(url, 5), "GET", {}}));
    ASSERT_TRUE(result.quenloError());
    EXPECT_EQ(result.quenloError()->kind, QuenloError::Kind::network);
}

TEST(QuenloClient, ARedirectWithinTheServiceIsFollowed)
{
    // The Location is an absolute path, so it replaces the whole old path, the /relay/v1 prefix
    // included. Two recorded requests then prove that the client went there itself.
    relay().answerWith([](const HttpRequest &request) {
        if (request.path().endsWith("/old"))
            return HttpAnswer {307, {}, {{"Location", "/relay/v1/new"}}};
        return HttpAnswer::json(200, R"({"moved":true})");
    });
    const QuenloResult<JSONValue::Object> result = callJson("tok", "old", "GET");
    ASSERT_TRUE(result) << qPrintable(result.error().message);
    EXPECT_EQ(JSONValue(*result)["moved"], JSONValue(true));
    ASSERT_EQ(relay().requests().size(), 2);
    EXPECT_EQ(relay().requests()[1].path(), "/relay/v1/new");
}

TEST(QuenloClient, AnInvalidBaseFailsBeforeSending)
{
    // A default QUrl is what an unusable base looks like. The result must still arrive as an
    // ordinary network error through the coroutine, so callers need no separate check of the base.
    const QuenloResult<JSONValue::Object> result = fixtures::await(
        QuenloClient::send({QuenloClient {"tok"}.request(QuenloAPI::endpoint(QUrl(), "me"), 5), "GET", {}}));
    ASSERT_TRUE(result.quenloError());
    EXPECT_EQ(result.quenloError()->kind, QuenloError::Kind::network);
}

// A base address as text and the URL it must lead to.
struct BaseCase
{
    const char *text;
    const char *endpoint; // of "me"; empty when the base is not usable
};

TEST(QuenloAPI, BasesAreCheckedAndJoinedWithPathsByHand)
{
    const BaseCase cases[] = {
        {"https://api.example.com", "https://api.example.com/v1/me"},
        {"https://api.example.com/", "https://api.example.com/v1/me"},
        {"http://127.0.0.1:8080/relay", "http://127.0.0.1:8080/relay/v1/me"},
        {"http://127.0.0.1:8080/relay/", "http://127.0.0.1:8080/relay/v1/me"},
        {"", ""},
        {"not a url", ""},
        {"api.example.com", ""},
        {"https://", ""},
        {"http:///path", ""},
    };
    for (const BaseCase &row : cases) {
        SCOPED_TRACE(row.text);
        const QUrl url = QuenloAPI::endpoint(QuenloAPI::parseBase(row.text), "me");
        EXPECT_EQ(url.toString(), QString(row.endpoint));
    }
    EXPECT_EQ(QuenloAPI::endpoint(QuenloAPI::parseBase("https://h/base"), "ai/gemini/files/abc").toString(),
              "https://h/base/v1/ai/gemini/files/abc");
}

// Runs in a copy of the suite started with another QUENLO_API, which this process reads only once.
TEST(AccountChild, Request)
{
    // In a normal run of the suite this test has nothing to show, because the base is then the
    // relay's.
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by QuenloAPI.UnusableEnvironmentBase";
    const QuenloResult<JSONValue::Object> result = fixtures::await(QuenloClient {"tok"}.json("me", "GET"));
    // Standard output is the way back to the parent process. The "result=" prefix and the line end
    // let it find this line among GoogleTest's own output.
    std::printf("result=%s\n", result ? "ok" : qPrintable(result.error().message));
}

TEST(QuenloAPI, AnEmptyOrInvalidEnvironmentBaseSendsNothing)
{
    // Each base needs a fresh process. The empty string is a case of its own: the variable is set
    // but holds nothing, and that must fail like a malformed address.
    for (const char *base : {"", "not a url", "api.example.com/v1", "http://"}) {
        SCOPED_TRACE(base);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This makes the copy's main keep the inherited home and its test environment keep the
        // QUENLO_API given below, instead of pointing it at a relay.
        environment.insert(fixtures::kChildVariable, "1");
        environment.insert("QUENLO_API", base);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AccountChild.Request"});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_TRUE(child.readAllStandardOutput().contains(
            "result=Quenlo could not be reached: The service address is not a valid URL.\n"));
    }
}

TEST(QuenloError, DescriptionsOfTheCasesWithoutAStatus)
{
    EXPECT_EQ(QuenloError::notConnected().errorDescription(),
              "Connect Vistrel to your Quenlo account in Settings › Account to use AI features.");
    EXPECT_EQ(QuenloError::network("Connection refused").errorDescription(),
              "Quenlo could not be reached: Connection refused");
}

TEST(QuenloClient, MeDecodesTheSnapshotAndPassesOtherFailuresOnUnchanged)
{
    // The extra "plan" member has no counterpart in the expected snapshot, so decoding must ignore
    // members it does not know.
    const QByteArray identity
        = R"({"user":{"id":"u1","email":"a@b.c","name":"Ann"},"app":"vist","device":{"id":"d1","app":"vist","name":"Desk"},"plan":"pro"})";
    relay().answerWith([&](const HttpRequest &) { return HttpAnswer::json(200, identity); });
    const QuenloResult<AccountSnapshot> snapshot = fixtures::await(QuenloClient {"tok"}.me());
    ASSERT_TRUE(snapshot) << qPrintable(snapshot.error().message);
    EXPECT_EQ(*snapshot, (AccountSnapshot {{"u1", "a@b.c", "Ann"}, "vist", {"d1", "vist", "Desk"}}));
    EXPECT_EQ(relay().requests()[0].path(), "/relay/v1/me");
    EXPECT_EQ(relay().requests()[0].header("Authorization"), QByteArray("Bearer tok"));

    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(401, "{}"); });
    const QuenloResult<AccountSnapshot> revoked = fixtures::await(QuenloClient {"tok"}.me());
    ASSERT_TRUE(revoked.quenloError());
    EXPECT_EQ(revoked.quenloError()->kind, QuenloError::Kind::invalidToken);

    // A 200 that lacks most of the identity is a decoding failure: the result holds an error with
    // a message, but not a QuenloError, which tells it apart from an answer of the service.
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(200, R"({"user":{"id":"u1"}})"); });
    const QuenloResult<AccountSnapshot> partial = fixtures::await(QuenloClient {"tok"}.me());
    ASSERT_FALSE(partial);
    EXPECT_FALSE(partial.quenloError());
    EXPECT_FALSE(partial.error().message.isEmpty());

    relay().answerWith(
        [](const HttpRequest &) { return HttpAnswer {200, {}, {}, HttpAnswer::Behaviour::stall}; });
    // Here me() differs from json(): the timeout comes through as the bare transport message,
    // without the "Quenlo could not be reached: " prefix and without a QuenloError.
    const QuenloResult<AccountSnapshot> unreachable = fixtures::await(QuenloClient {"tok"}.me(0.3));
    ASSERT_FALSE(unreachable);
    EXPECT_FALSE(unreachable.quenloError());
    EXPECT_EQ(unreachable.error().message, "The request timed out.");
}

} // namespace
