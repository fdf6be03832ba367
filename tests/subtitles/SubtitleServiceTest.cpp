// Subtitle generation through the service, end to end: a fixture movie with sound on the timeline,
// a stored account token and the fake relay. The relay decodes every upload and answers words where
// it hears the sound begin, so the words the editor commits prove the whole road: the track's sound
// exported from timeline time 0, cut, encoded, uploaded with its query and headers, and read back.

#include "RelayUploads.h"
#include "SubtitlesSession.h"
#include "account/AccountTokenStore.h"
#include "account/QuenloAPI.h"
#include "account/QuenloAccountNeeded.h"
#include "account/QuenloError.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RelayEnvironment.h"
#include "media/AssetServices.h"
#include "platform/UndoManager.h"
#include "platform/av/media/Asset.h"
#include "render/media/MediaImporter.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleState.h"
#include "subtitles/TranscriptCache.h"
#include "subtitles/TranscriptionSettings.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Items = QList<std::pair<QString, QString>>;

// Generates subtitles for a fixture movie and compares what was sent, committed, cached and
// reported with what the upload itself contained. The relay's handler measures where sound begins
// in each upload and places its reply words there, so expected times come from the measurement.
// SetUp fixes the settings, imports the movie and opens a one-track project with an empty history;
// a test then supplies a token and calls generate(). Token store, environment variables and cache
// directory outlive a single test, so SetUp and TearDown both reset them.
const QString kSignIn
    = QStringLiteral("Sign in to your Quenlo account in Settings (Ctrl+,) to transcribe subtitles.");
const QString kNoWords = QStringLiteral("Deepgram returned no words. Is there speech in this video?");

// One word of a reply; an empty `punctuated` leaves the punctuated form out.
QByteArray wordJson(const QByteArray &word, const QByteArray &punctuated, double start, double end)
{
    // The word is pasted in without escaping, so it must hold no quotes or backslashes.
    QByteArray json = R"({"word":")" + word + '"';
    if (!punctuated.isEmpty())
        json += R"(,"punctuated_word":")" + punctuated + '"';
    // Seventeen significant digits bring a double back unchanged from text, which lets the tests
    // compare word times with exact equality.
    return json + R"(,"start":)" + QByteArray::number(start, 'g', 17) + R"(,"end":)"
        + QByteArray::number(end, 'g', 17) + '}';
}

// Three words in the chunk's time, the first where the relay heard the sound begin; the second has
// no punctuated form, and the third ends a sentence.
QByteArray wordsFrom(double start)
{
    // The gaps between words are 0.1 s, well under the 0.7 s pause threshold, so a pause cannot be
    // what splits the bars. With sound at 1.5 the words run 1.5 to 1.9, 2.0 to 2.4 and 2.5 to 2.9.
    const QByteArrayList words {wordJson("hello", "Hello,", start, start + 0.4),
                                wordJson("subtitle", {}, start + 0.5, start + 0.9),
                                wordJson("world", "World.", start + 1.0, start + 1.4)};
    return R"({"results":{"channels":[{"alternatives":[{"words":[)" + words.join(',') + "]}]}]}}";
}

QStringList leftoverSoundFiles()
{
    // The system's temporary folder is shared, so matching files left by another run or process
    // would be listed here too.
    return QDir(QDir::tempPath()).entryList({"vistrel-transcribe-*", "vistrel-chunk-*"}, QDir::Files);
}

struct SubtitleServiceTest : testing::Test
{
    SubtitlesSession session;
    // Bound to the session above it, so the session has to stay declared first.
    AppState &state = session.state();
    QTemporaryDir cache;
    MediaAsset movie;
    // generate() takes its id and cacheKey() its clips from this copy, not from the project. A
    // test that changes it must call open() again, or the key and the project's track no longer
    // agree.
    Track video;
    // Grows over the whole test, one entry for each request that hear() answered.
    QList<Upload> uploads;
    // An entry without a value records the status being cleared.
    QList<std::optional<QString>> statuses;

    void SetUp() override
    {
        qunsetenv("VISTREL_MOCK_TRANSCRIPT");
        // A token in the environment is enough to generate with, so one inherited from the shell
        // would defeat the tests that expect a refusal.
        qunsetenv("QUENLO_TOKEN");
        AccountTokenStore::clear();
        // A fresh folder for each test keeps a transcript cached by one from answering another,
        // which would leave the relay without the expected request.
        TranscriptCache::setDirectory(cache.path());
        TranscriptionSettings &settings = transcription(state);
        settings.setModel(QStringLiteral("nova-3"));
        // The padding here and the blank keyword below are deliberate: the query is expected to
        // carry "en" and a single keyterm.
        settings.setLanguage(QStringLiteral(" en "));
        settings.setKeywords({QStringLiteral("Vistrel"), QStringLiteral(" ")});
        // Two words a bar turn the three-word reply into bars of two and one. The reply lasts 1.4
        // s, so the 3 s limit does not cut in first.
        settings.setMaxWordsPerBar(2);
        settings.setMaxBarDuration(3);
        settings.setPauseThreshold(0.7);

        // portrait.mp4 holds 2 s of a tone; its clip starts 1.5 s into the timeline.
        const Result<MediaAsset> imported = fixtures::await(importer(state).importFile(
            QUrl::fromLocalFile(fixtures::media(QStringLiteral("portrait.mp4"))), QUuid::createUuid()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the movie.
        ASSERT_TRUE(imported) << qPrintable(imported.error().message);
        movie = *imported;
        video.id = QUuid::createUuid();
        video.kind = TrackKind::video;
        video.name = QStringLiteral("Video 1");
        video.clips = {make::clip(movie.id, 1.5, 2)};
        open(video);

        relay().answerWith([this](const HttpRequest &request) { return hear(request); });
        // Connected after the project is open, so the list starts with what generation reports.
        QObject::connect(&subtitleState(state).transcriptionStatus, &ObservedSignals::changed,
                         [this] { statuses << subtitleState(state).transcriptionStatus(); });
    }

    void TearDown() override
    {
        qunsetenv("QUENLO_TOKEN");
        AccountTokenStore::clear();
        // The temporary cache folder is deleted along with the fixture, so the cache must not keep
        // pointing at it.
        TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
    }

    // Opens a project of the one track with an empty history.
    void open(const Track &track)
    {
        Project project;
        // Clips refer to their media by id, so the asset has to travel with the track.
        project.assets.insert(movie.id, movie);
        project.tracks = {track};
        state.commitEdit(project, QStringLiteral("Setup"), std::nullopt, false);
        // With the setup step gone, an undo that is possible later must come from the generation.
        state.undoManager().removeAllActions();
    }

    // The relay's answer: words where the upload's sound begins.
    HttpAnswer hear(const HttpRequest &request)
    {
        // The size is read before the append, so the first upload gets index 0 and the second
        // index 1.
        uploads.append(inspectUpload(request, int(uploads.size())));
        // Replying with the measured onset lets word times be checked exactly, while the onset
        // itself is checked within 0.05 s.
        return HttpAnswer::json(200, wordsFrom(uploads.last().firstSound));
    }

    // The sentence the generation refused with, none when it went through.
    std::optional<QString> generate()
    {
        // Waits for the coroutine to finish, so the checks after generate() see the final state.
        const Result<void> generated = QCoro::waitFor(generateSubtitles(state, video.id, std::nullopt));
        // The result is turned round: no value means success, and a value is the error's message.
        return generated ? std::nullopt : std::optional(generated.error().message);
    }
    // A generated track is expected at the front, so this is the video track before a generation
    // and the new subtitles track after it.
    const Track &top() const { return state.project().tracks.first(); }
    QString cacheKey() const { return TranscriptCache::key(video, state.project().assets); }
};

TEST_F(SubtitleServiceTest, aClipsSpeechGoesThroughTheRelayIntoANewSubtitlesTrack)
{
    // The environment variable is unset by SetUp, so the stored file is the token's one source
    // here.
    ASSERT_TRUE(AccountTokenStore::save(QStringLiteral("file-token")));
    const Project before = state.project();
    ASSERT_EQ(generate(), std::nullopt);

    ASSERT_EQ(relay().requests().size(), 1);
    const HttpRequest &request = relay().requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), "/relay/v1/ai/deepgram/listen");
    // Comparing whole lists also pins the parameters' order and shows that the blank keyword added
    // no second keyterm.
    EXPECT_EQ(request.queryItems(),
              (Items {{"model", "nova-3"},
                      {"smart_format", "true"},
                      {"punctuate", "true"},
                      {"language", "en"},
                      {"keyterm", "Vistrel"}}));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer file-token"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("audio/mp4"));
    EXPECT_EQ(request.header("X-Quenlo-Client"), QuenloAPI::clientHeader().toUtf8());

    // The timeline's 3.5 s of sound, silent until the clip starts at 1.5 s.
    const Upload &upload = uploads.first();
    EXPECT_EQ(upload.codec, int(AV_CODEC_ID_AAC));
    EXPECT_EQ(upload.sampleRate, 16000);
    EXPECT_EQ(upload.channels, 1);
    // The units are minutes with two decimals: 3.5 / 60 is 0.0583, written as 0.06. Rounding can
    // shift the value by up to 0.005, which the 0.006 tolerance below allows for.
    EXPECT_EQ(upload.units, QStringLiteral("0.06"));
    EXPECT_NEAR(upload.seconds / 60.0, upload.units.toDouble(), 0.006);
    EXPECT_NEAR(upload.seconds, 3.5, 0.05);
    // The silence before the clip is part of the upload, so a time in the upload is also a
    // timeline time. An export starting at the clip would put the sound near 0.
    EXPECT_NEAR(upload.firstSound, 1.5, 0.05);

    ASSERT_EQ(state.project().tracks.size(), 2);
    EXPECT_EQ(top().kind, TrackKind::subtitles);
    EXPECT_EQ(top().name, QStringLiteral("Subtitles"));
    ASSERT_TRUE(top().subtitles);
    const SubtitleData &data = *top().subtitles;
    // The second word falls back to its plain form, since the reply gives it no punctuated one.
    const QList<CaptionWord> expected {{"Hello,", upload.firstSound, upload.firstSound + 0.4},
                                       {"subtitle", upload.firstSound + 0.5, upload.firstSound + 0.9},
                                       {"World.", upload.firstSound + 1.0, upload.firstSound + 1.4}};
    EXPECT_EQ(data.words, expected);
    ASSERT_EQ(data.bars.size(), 2);
    EXPECT_EQ(data.bars[0].text, QStringLiteral("Hello, subtitle"));
    EXPECT_EQ(data.bars[0].start, expected[0].start);
    EXPECT_EQ(data.bars[0].words, expected.mid(0, 2));
    EXPECT_EQ(data.bars[1].text, QStringLiteral("World."));
    EXPECT_EQ(data.bars[1].start, expected[2].start);
    // The last word ends near 2.9 s; its bar may stay longer, but not past the end of the 3.5 s
    // timeline.
    EXPECT_LE(data.bars[1].end, 3.5);

    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Generate Subtitles"));
    EXPECT_EQ(state.activeTrack(), top().id);
    EXPECT_EQ(statuses,
              (QList<std::optional<QString>> {QStringLiteral("Extracting audio…"),
                                              QStringLiteral("Transcribing…"), std::nullopt}));
    EXPECT_FALSE(isTranscribing(state));
    EXPECT_EQ(TranscriptCache::load(cacheKey()), expected);
    EXPECT_EQ(leftoverSoundFiles(), QStringList());

    // One undo has to restore the earlier project completely, so the generation must have been a
    // single step.
    state.undo();
    EXPECT_EQ(state.project(), before);
}

TEST_F(SubtitleServiceTest, anUnchangedTrackIsAnsweredFromTheCacheAndAMovedClipIsHeardAgain)
{
    // The token store is empty here, so the header checked below can only come from the
    // environment.
    qputenv("QUENLO_TOKEN", "environment-token");
    ASSERT_EQ(generate(), std::nullopt);
    ASSERT_EQ(relay().requests().size(), 1);
    EXPECT_EQ(relay().requests().first().header("Authorization"), QByteArray("Bearer environment-token"));
    const QList<CaptionWord> first = top().subtitles->words;

    // With the relay now failing, a second success has to come from the cache. Setting a handler
    // is also expected to start a new request list, hence the empty list below.
    relay().answerWith([](const HttpRequest &) { return HttpAnswer::json(500, R"({"error":"not again"})"); });
    statuses.clear();
    ASSERT_EQ(generate(), std::nullopt);
    EXPECT_TRUE(relay().requests().isEmpty());
    EXPECT_TRUE(statuses.isEmpty());
    // The source track has moved down by one, but generation finds it by id. The name "Subtitles"
    // is taken by the first result, so the new track gets a number.
    ASSERT_EQ(state.project().tracks.size(), 3);
    EXPECT_EQ(top().name, QStringLiteral("Subtitles 2"));
    EXPECT_EQ(top().subtitles->words, first);
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Generate Subtitles"));

    // The clip moved to 0.5 s is another track's sound: the relay hears it there.
    video.clips = {make::clip(movie.id, 0.5, 2)};
    // Replaces the whole project, so both generated tracks are gone and the history is empty
    // again.
    open(video);
    relay().answerWith([this](const HttpRequest &request) { return hear(request); });
    ASSERT_EQ(generate(), std::nullopt);
    ASSERT_EQ(relay().requests().size(), 1);
    // This list keeps the first test request's upload as well, while the relay's own list
    // restarted with the new handler.
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_NEAR(uploads.last().firstSound, 0.5, 0.05);
    // The clip now ends at 0.5 + 2 = 2.5 s, and the exported sound ends with it.
    EXPECT_NEAR(uploads.last().seconds, 2.5, 0.05);
    EXPECT_EQ(top().subtitles->words.first().start, uploads.last().firstSound);
}

TEST_F(SubtitleServiceTest, withoutATokenNothingIsSentAndTheProjectStays)
{
    const struct
    {
        const char *name;
        // No value leaves the variable unset, while an empty array sets it to nothing; both must
        // count as having no token.
        std::optional<QByteArray> environment;
        std::optional<QString> file;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"an empty QUENLO_TOKEN", QByteArray(), std::nullopt},
        {"a blank token file", std::nullopt, QStringLiteral(" \n\t")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without either source, so a token from the case before cannot carry
        // over.
        qunsetenv("QUENLO_TOKEN");
        AccountTokenStore::clear();
        if (c.environment)
            qputenv("QUENLO_TOKEN", *c.environment);
        if (c.file) {
            // Saving blank text succeeds, so the refusal below has to come from how the token is
            // read back.
            ASSERT_TRUE(AccountTokenStore::save(*c.file));
        }
        state.errorMessage.set(std::nullopt);
        const Project before = state.project();
        EXPECT_EQ(generate(), kSignIn);
        EXPECT_EQ(state.project(), before);
        EXPECT_FALSE(state.undoManager().canUndo());
        EXPECT_FALSE(isTranscribing(state));
        // The list is not cleared between cases, so it also shows that no earlier case reported
        // progress.
        EXPECT_TRUE(statuses.isEmpty());
        EXPECT_TRUE(relay().requests().isEmpty());
    }
}

TEST_F(SubtitleServiceTest, serviceFailuresLeaveTheProjectTheCacheAndTheTemporaryFolderAlone)
{
    qputenv("QUENLO_TOKEN", "token");
    // Only the rejected token asks for an account. In the second case the HTTP status is 502 but
    // the body says 503, and the message is expected to use the body's number and text.
    const struct
    {
        const char *name;
        HttpAnswer answer;
        QString message;
        int accountNeeded;
    } cases[] = {
        {"token rejected", HttpAnswer::json(401, R"({"error":"revoked"})"),
         QuenloError::invalidToken().errorDescription(), 1},
        {"provider down", HttpAnswer::json(502, R"({"status":503,"provider":"deepgram down"})"),
         QuenloError::provider(503, QStringLiteral("deepgram down")).errorDescription(), 0},
        {"no words heard",
         HttpAnswer::json(200, R"({"results":{"channels":[{"alternatives":[{"words":[]}]}]}})"), kNoWords, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        relay().answerWith([&](const HttpRequest &) { return c.answer; });
        // A new spy for each case starts its count at zero.
        QSignalSpy asked(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification);
        state.errorMessage.set(std::nullopt);
        statuses.clear();
        const Project before = state.project();
        EXPECT_EQ(generate(), c.message);
        EXPECT_EQ(asked.count(), c.accountNeeded);
        // A single request also means that a failure is not retried.
        EXPECT_EQ(relay().requests().size(), 1);
        EXPECT_EQ(state.project(), before);
        EXPECT_FALSE(state.undoManager().canUndo());
        EXPECT_FALSE(isTranscribing(state));
        // Reading the last element of an empty list is undefined, so the case stops here if no
        // status was reported. The final entry must be the cleared status, even after a failure.
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), std::nullopt);
        // A failed or wordless reply must not be cached. All cases share one key, so an entry left
        // by one would keep the next from reaching the relay.
        EXPECT_FALSE(TranscriptCache::load(cacheKey()));
        EXPECT_EQ(leftoverSoundFiles(), QStringList());
    }
}

} // namespace
