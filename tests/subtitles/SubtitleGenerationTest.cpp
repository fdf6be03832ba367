// Subtitle generation through a real editor state: the source choice, the mock transcript, the
// transcript cache, the sign-in checks and the commits. The road through the service, with real
// media and the fake relay, is in SubtitleServiceTest.cpp.

#include "SubtitlesSession.h"
#include "account/QuenloAccountNeeded.h"
#include "editor/state/AppState.h"
#include "editor/state/SheetState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "media/Preview.h"
#include "media/StyleStores.h"
#include "platform/UndoManager.h"
#include "platform/av/libraries/FFmpegLibraries.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleState.h"
#include "subtitles/TranscriptCache.h"
#include "subtitles/TranscriptionSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The exact sentence shown when no track can be transcribed.
const QString kNoSource
    = QStringLiteral("Subtitles need a clip with sound. Drop a video or audio clip first, then "
                     "Subtitles turns its speech into caption bars.");

// Subtitles of one bar "old" at the top.
Track subtitlesNamed(const QString &name)
{
    Track track = make::subtitles(name, {make::barOf({make::word("old", 0, 1)})});
    // Unlike the bottom, 0.2 that a new track gets, so a regeneration that reset the placement
    // would show.
    track.subtitles->placement = {CaptionPosition::top, 0.1};
    // The track's word list repeats the bar's words, so it holds one word before a regeneration
    // and 25 from the mock after it.
    track.subtitles->words = track.subtitles->bars.first().words;
    return track;
}

// The sentence the generation refused with, none when it ran or had nothing to do.
std::optional<QString> finish(QCoro::Task<Result<void>> task)
{
    // Runs the event loop until the task ends, so the project and the statuses can be checked as
    // soon as this returns.
    const Result<void> generated = QCoro::waitFor(std::move(task));
    return generated ? std::nullopt : std::optional(generated.error().message);
}

// The bar settings and the styles every test starts from: nothing stored by an earlier test.
bool clearStoredSettings()
{
    // AppDefaults outlives a single test, so a bar limit or default style set by one test would
    // otherwise change the bars or the style in the next.
    for (const char *key : {"bars.maxWords", "bars.maxDuration", "bars.pauseThreshold", "captionStyles.v3",
                            "captionStyles.defaultID", "captionStyles.seeded.v4"})
        AppDefaults::store().remove(QString::fromLatin1(key));
    // Returns a value only so that it can initialize a member of the fixture.
    return true;
}

// Gives each test its own session, cache folder and two stock tracks. Two environment variables
// choose the road a generation takes: VISTREL_MOCK_TRANSCRIPT supplies ready-made words,
// QUENLO_TOKEN counts as being signed in and leads on to extracting the real audio, and with
// neither the generation is refused. A test sets what it needs before it starts one.
struct SubtitleGenerationTest : testing::Test
{
    // Must stay above `session`: members are initialized in the order they are declared, so the
    // stored settings are gone before the session can read them.
    bool cleared = clearStoredSettings();
    SubtitlesSession session;
    AppState &state = session.state();
    QTemporaryDir cache;
    // The only stock track with a clip, 10 s long. `audio` stays empty and so does not count as a
    // source, which leaves `video` as the single choice.
    Track video = make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 10)});
    Track audio = make::track(TrackKind::audio, QStringLiteral("Audio 1"));
    // Every change of the transcription status in order, with none where it was cleared.
    QList<std::optional<QString>> statuses;

    void SetUp() override
    {
        // The tests change the environment while the generation's work runs on pool threads; the
        // libraries FFmpeg loads read the environment as they load, so they load here, before.
        ASSERT_TRUE(av::loadFFmpeg().ok());
        // The environment belongs to the process, so values from the shell or from an earlier test
        // would pick the wrong road.
        qunsetenv("VISTREL_MOCK_TRANSCRIPT");
        qunsetenv("QUENLO_TOKEN");
        // A folder per test keeps words cached by one test from answering another.
        TranscriptCache::setDirectory(cache.path());
        QObject::connect(&subtitleState(state).transcriptionStatus, &ObservedSignals::changed,
                         [this] { statuses << subtitleState(state).transcriptionStatus(); });
    }
    void TearDown() override
    {
        // Undoes what the test set, so that tests running later in this process see neither
        // variable and get the default cache folder.
        qunsetenv("VISTREL_MOCK_TRANSCRIPT");
        qunsetenv("QUENLO_TOKEN");
        TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
    }

    void open(QList<Track> tracks) { state.adoptProject(make::project(std::move(tracks))); }
    // Runs the loop until the started generation has committed or failed.
    bool settled(const Project &before)
    {
        // Both halves are needed. Just after a start nothing is running yet, so `!isTranscribing`
        // alone would be true too early, and a change or an error alone could show before the
        // generation has wound up. `before` must be the project as it stands when the wait begins,
        // and the error message must be empty, or an old one passes for a failure.
        return QTest::qWaitFor(
            [&] {
                return !isTranscribing(state)
                    && (state.project() != before || state.errorMessage().has_value());
            },
            60000);
    }
    // New subtitle tracks are put first, so this is the generated track once a generation has
    // committed. The reference is into the current project, so it is fetched anew after each edit.
    const Track &top() const { return state.project().tracks.first(); }
};

TEST_F(SubtitleGenerationTest, withoutASourceThePromptOffersTheImport)
{
    // Three ways to have no source: no tracks at all, video and audio tracks without clips, and
    // clips only on kinds that carry no sound.
    const QList<QList<Track>> projects = {
        {},
        {make::track(TrackKind::video, "Empty"), audio},
        {make::track(TrackKind::text, "Text 1", {make::clip(0, 2)}), subtitlesNamed("Subtitles")},
    };
    for (const QList<Track> &tracks : projects) {
        open(tracks);
        // Clears the message of the previous project, which would otherwise satisfy the check
        // below.
        state.errorMessage.set(std::nullopt);
        generateSubtitlesPrompt(state);
        EXPECT_EQ(state.errorMessage(), kNoSource);
        ASSERT_TRUE(state.errorAction().has_value());
        EXPECT_EQ(state.errorAction()->title, QStringLiteral("Import Media…"));
        // Performing the offered action must neither open the picker nor start a generation.
        state.errorAction()->perform();
        EXPECT_FALSE(subtitleState(state).subtitlePrompt());
        EXPECT_FALSE(isTranscribing(state));
    }
}

TEST_F(SubtitleGenerationTest, theOnlySourceStartsAtOnceAndANewTrackTakesTheDefaultStyle)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    // `audio` is empty, so one source remains and the prompt can skip the picker.
    open({video, audio});
    const CaptionStyle chosen = captionStyles(state).styles().last();
    // Set before the start, so that the new track has a known default style to take, both by id
    // and as a full copy.
    captionStyles(state).setDefaultStyleID(chosen.id);
    preview(state).seek(4);
    // Read back after the seek, so the later check compares with where the preview really stands.
    const double playhead = preview(state).currentTime();
    const Project before = state.project();

    generateSubtitlesPrompt(state);
    EXPECT_FALSE(subtitleState(state).subtitlePrompt());
    ASSERT_TRUE(settled(before));

    ASSERT_EQ(state.project().tracks.size(), 3);
    EXPECT_EQ(top().kind, TrackKind::subtitles);
    EXPECT_EQ(top().name, QStringLiteral("Subtitles"));
    ASSERT_TRUE(top().subtitles.has_value());
    const SubtitleData &data = *top().subtitles;
    EXPECT_EQ(data.styleID, chosen.id);
    EXPECT_EQ(data.style, chosen);
    EXPECT_EQ(data.placement, (CaptionPlacement {CaptionPosition::bottom, 0.2}));
    // The mock gives 25 words whatever the length of the source: the tests with 3.5 s and 6 s of
    // sound also get 25.
    EXPECT_EQ(data.words.size(), 25);
    ASSERT_FALSE(data.bars.isEmpty());
    EXPECT_LE(data.bars.last().end, 10.0);
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Generate Subtitles"));
    EXPECT_EQ(state.activeTrack(), top().id);
    EXPECT_TRUE(state.showTrackPanel());
    EXPECT_FALSE(state.selection().has_value());
    EXPECT_EQ(preview(state).currentTime(), playhead);
    // Exactly one status and one clearing. With the mock there is no "Extracting audio…" step
    // before it.
    EXPECT_EQ(statuses, (QList<std::optional<QString>> {QStringLiteral("Transcribing…"), std::nullopt}));
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
}

TEST_F(SubtitleGenerationTest, barsFollowTheBarSettingsAndNeverPassTheSourceEnd)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    // The second clip starts at 1 and lasts 2.5, so the source ends at 3.5, the limit for every
    // bar below.
    open({make::track(TrackKind::audio, QStringLiteral("Voice"), {make::clip(0, 1), make::clip(1, 2.5)})});
    // With one word allowed per bar, the mock's 25 words must give 25 bars.
    transcription(state).setMaxWordsPerBar(1);
    finish(generateSubtitles(state, state.project().tracks.first().id, std::nullopt));
    const SubtitleData &data = *top().subtitles;
    EXPECT_EQ(data.bars.size(), 25) << "one word per bar";
    for (const CaptionBar &bar : data.bars)
        EXPECT_LE(bar.end, 3.5);
    EXPECT_EQ(top().name, QStringLiteral("Subtitles"));
}

TEST_F(SubtitleGenerationTest, twoSourcesOpenThePickerAndTheChoiceStartsIt)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    // Shorter than the 10 s video on purpose: a last bar ending after 4 s would betray that the
    // wrong track was used.
    const Track voice = make::track(TrackKind::audio, QStringLiteral("Voice"), {make::clip(0, 4)});
    open({video, voice});
    const Project before = state.project();
    generateSubtitlesPrompt(state);
    EXPECT_TRUE(subtitleState(state).subtitlePrompt());
    // Opening the picker alone must not touch the project.
    EXPECT_EQ(state.project(), before);

    // Closes the picker at once, while the words arrive later, hence the wait.
    startSubtitles(state, voice.id, std::nullopt);
    EXPECT_FALSE(subtitleState(state).subtitlePrompt());
    ASSERT_TRUE(settled(before));
    EXPECT_LE(top().subtitles->bars.last().end, 4.0) << "the words follow the chosen track";
}

TEST_F(SubtitleGenerationTest, regeneratingReplacesWordsAndBarsOnly)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    const Track voice = make::track(TrackKind::audio, QStringLiteral("Voice"), {make::clip(0, 6)});
    Track captions = subtitlesNamed(QStringLiteral("Captions"));
    // Two sources, so the regeneration has to ask. The captions sit in the middle, so a
    // replacement at index 1 can be told from a new track put on top.
    open({video, captions, voice});
    const Project before = state.project();

    regenerateSubtitles(state, captions.id);
    EXPECT_TRUE(subtitleState(state).subtitlePrompt());
    // The picker returns only a source, so the track to replace is remembered in the state from
    // here until startSubtitles takes it.
    EXPECT_EQ(subtitleState(state).subtitleReplaceTarget(), captions.id);
    startSubtitles(state, voice.id, std::nullopt);
    // Cleared at the start, so a later plain generation cannot replace this track by mistake.
    EXPECT_FALSE(subtitleState(state).subtitleReplaceTarget().has_value());
    ASSERT_TRUE(settled(before));

    // Still three tracks: the result went into the existing one.
    ASSERT_EQ(state.project().tracks.size(), 3);
    const Track &replaced = state.project().tracks[1];
    EXPECT_EQ(replaced.id, captions.id);
    EXPECT_EQ(replaced.name, QStringLiteral("Captions"));
    EXPECT_EQ(replaced.subtitles->placement, captions.subtitles->placement);
    EXPECT_EQ(replaced.subtitles->style, captions.subtitles->style);
    EXPECT_EQ(replaced.subtitles->words.size(), 25);
    EXPECT_LE(replaced.subtitles->bars.last().end, 6.0);
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Regenerate Subtitles"));
    EXPECT_EQ(state.activeTrack(), captions.id);

    // One step takes back the whole regeneration, words and bars together.
    state.undo();
    EXPECT_EQ(state.project(), before);
}

TEST_F(SubtitleGenerationTest, aTargetRemovedBeforeTheResultGivesANewTrack)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    const Track captions = subtitlesNamed(QStringLiteral("Subtitles"));
    const Track second = subtitlesNamed(QStringLiteral("Other"));
    open({captions, second, video});
    // `video` is the only source, so this starts without the picker and the target is removed
    // while the generation is pending.
    regenerateSubtitles(state, captions.id);
    Project without = state.project();
    without.tracks.removeFirst();
    state.commitEdit(without, QStringLiteral("Edit"), std::nullopt, false);
    // Waits against `without`, not the project from before the edit: the removal is itself a
    // change and would end the wait before the result arrives.
    ASSERT_TRUE(settled(without));
    // The result is kept although its target is gone. It becomes a new track with its own id, and
    // the undo name says "Generate", not "Regenerate".
    EXPECT_EQ(top().name, QStringLiteral("Subtitles 2"));
    EXPECT_NE(top().id, captions.id);
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Generate Subtitles"));
}

TEST_F(SubtitleGenerationTest, aLockedTrackIsNotRegenerated)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    Track captions = subtitlesNamed(QStringLiteral("Captions"));
    captions.isLocked = true;
    // There is a usable source and the mock is on, so the lock is the one thing that can stop
    // this.
    open({captions, video});
    const Project before = state.project();
    regenerateSubtitles(state, captions.id);
    EXPECT_EQ(
        state.errorMessage(),
        QStringLiteral("Captions is locked. Unlock it from its header, panel or context menu to edit it."));
    EXPECT_FALSE(subtitleState(state).subtitlePrompt());
    // A generation would start on the loop's next turn; after it, none may be running.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isTranscribing(state); }, 60000));
    EXPECT_EQ(state.project(), before);
}

TEST_F(SubtitleGenerationTest, sourcesThatCannotSpeakAreRefusedWithoutAMessage)
{
    // With the mock on, the sign-in check cannot be what stops these.
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    const Track text = make::track(TrackKind::text, QStringLiteral("Text 1"), {make::clip(0, 2)});
    const Track captions = subtitlesNamed(QStringLiteral("Subtitles"));
    open({text, captions, video, audio});
    const Project before = state.project();
    // A text track, a subtitle track, an audio track without clips and an id that no track has.
    // Each ends as a success that did nothing: no message, no edit and no status.
    for (const QUuid &id : {text.id, captions.id, audio.id, QUuid::createUuid()}) {
        EXPECT_EQ(finish(generateSubtitles(state, id, std::nullopt)), std::nullopt);
        EXPECT_EQ(state.project(), before);
        EXPECT_TRUE(statuses.isEmpty());
    }
}

TEST_F(SubtitleGenerationTest, signedOutWithoutTheMockNothingRunsAndTheAlertOffersTheSignIn)
{
    // SetUp removed both variables, so there is neither a mock nor a token.
    open({video, audio});
    const Project before = state.project();
    const QString signIn
        = QStringLiteral("Sign in to your Quenlo account in Settings (Ctrl+,) to transcribe subtitles.");
    // generateSubtitles hands the refusal back and leaves the state's message alone.
    // startSubtitles, below, has no caller waiting for a result, so there the same sentence goes
    // into the state together with an action.
    EXPECT_EQ(finish(generateSubtitles(state, video.id, std::nullopt)), signIn);
    EXPECT_EQ(state.errorMessage(), std::nullopt) << "the caller says it";
    EXPECT_EQ(state.project(), before);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_FALSE(isTranscribing(state));

    startSubtitles(state, video.id, std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000));
    EXPECT_EQ(state.errorMessage(), signIn);
    ASSERT_TRUE(state.errorAction().has_value());
    EXPECT_EQ(state.errorAction()->title, QStringLiteral("Sign In…"));
    // Makes sure the tab is not already the account tab, or the check after the action would prove
    // nothing.
    ASSERT_NE(sheetState(state).settingsTab(), SettingsTab::account);
    state.errorAction()->perform();
    EXPECT_EQ(sheetState(state).settingsTab(), SettingsTab::account) << "the account tab holds the sign-in";
}

TEST_F(SubtitleGenerationTest, cachedWordsNeedNoStatusAndNoService)
{
    // Signed in and without the mock, so only the cache can supply these words.
    qputenv("QUENLO_TOKEN", "token");
    open({video, audio});
    const QList<CaptionWord> words = {{"Cached", 0.5, 0.9}, {"words.", 1.0, 1.4}};
    // The key is made from the same track and assets the generation will use. Any difference would
    // miss the cache and lead to the extraction.
    TranscriptCache::store(words, TranscriptCache::key(video, state.project().assets));
    finish(generateSubtitles(state, video.id, std::nullopt));
    ASSERT_EQ(top().kind, TrackKind::subtitles);
    EXPECT_EQ(top().subtitles->words, words);
    // The pause between the words is 1.0 - 0.9 = 0.1 s, short enough under the default settings to
    // keep both in one bar.
    ASSERT_EQ(top().subtitles->bars.size(), 1);
    EXPECT_EQ(top().subtitles->bars.first().text, QStringLiteral("Cached words."));
    // Even the first status, "Extracting audio…", must not appear when the words are cached.
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_FALSE(state.errorMessage().has_value());
}

TEST_F(SubtitleGenerationTest, aTrackWithoutSoundFailsAndLeavesNothingRunning)
{
    // The token gets past the sign-in check, so the failure comes from the extraction step.
    qputenv("QUENLO_TOKEN", "token");
    open({video, audio});
    const Project before = state.project();
    EXPECT_EQ(finish(generateSubtitles(state, video.id, std::nullopt)),
              QStringLiteral("Video 1 has no sound to transcribe."));
    EXPECT_EQ(state.project(), before);
    // The status is cleared on failure too, and "Transcribing…" is never reached.
    EXPECT_EQ(statuses, (QList<std::optional<QString>> {QStringLiteral("Extracting audio…"), std::nullopt}));
    EXPECT_FALSE(isTranscribing(state));
    EXPECT_FALSE(state.undoManager().canUndo());
}

TEST_F(SubtitleGenerationTest, transcribingWithoutATokenAsksForTheAccount)
{
    open({video, audio});
    int asked = 0;
    // The counter lives on this stack frame, so the connection must end with the test.
    QObject listener;
    QObject::connect(&QuenloAccountNeeded::instance(), &QuenloAccountNeeded::notification, &listener,
                     [&] { ++asked; });
    // Calls the transcription directly, past the check in generateSubtitles. This deeper check has
    // its own sentence and also sends the account notification, once per attempt.
    const Result<QList<CaptionWord>> words = fixtures::await(transcribeTrack(state, video));
    ASSERT_FALSE(words.ok());
    EXPECT_EQ(words.error().message,
              QStringLiteral("Connect Vistrel to your Quenlo account in Settings › Account to "
                             "use AI features."));
    EXPECT_EQ(asked, 1);
}

TEST_F(SubtitleGenerationTest, aRunningGenerationBlocksEveryOtherStart)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    const Track captions = subtitlesNamed(QStringLiteral("Subtitles"));
    // Two sources and a subtitle track: were nothing running, both the prompt and the regeneration
    // would open the picker.
    open({captions, video, make::track(TrackKind::audio, QStringLiteral("Voice"), {make::clip(0, 3)})});
    const Project before = state.project();
    // Setting the id by hand stands for a running generation, without one that could finish in the
    // middle of the checks.
    subtitleState(state).transcribingTrackID.set(video.id);
    generateSubtitlesPrompt(state);
    regenerateSubtitles(state, captions.id);
    finish(generateSubtitles(state, video.id, std::nullopt));
    EXPECT_FALSE(subtitleState(state).subtitlePrompt());
    EXPECT_FALSE(subtitleState(state).subtitleReplaceTarget().has_value());
    EXPECT_EQ(state.project(), before);
    // A refused start must leave the running generation's mark in place, or the next start would
    // no longer be blocked.
    EXPECT_EQ(subtitleState(state).transcribingTrackID(), video.id);
}

TEST_F(SubtitleGenerationTest, editsDuringAGenerationKeepItsResultUnlessAnotherProjectIsOpen)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "");
    // `edit` is applied while the words are being made, and `kept` tells whether the result must
    // still be added.
    const struct
    {
        const char *name;
        std::function<void(AppState &)> edit;
        bool kept;
    } cases[] = {
        {"source deleted",
         [](AppState &s) {
             // Drops the source but keeps the audio track, so this still counts as the same
             // project.
             s.commitEdit(make::project(s.project().tracks.mid(1)), QStringLiteral("Edit"), std::nullopt,
                          false);
         },
         true},
        {"source locked",
         [](AppState &s) {
             Project p = s.project();
             p.tracks.first().isLocked = true;
             s.commitEdit(p, QStringLiteral("Edit"), std::nullopt, false);
         },
         true},
        {"saved under a name", [](AppState &s) { s.projectURL.set(QUrl::fromLocalFile("/tmp/Saved.vsl")); },
         true},
        {"another project opened",
         [](AppState &s) {
             // Holds a track made afresh that shares only its name with the source, so an equal
             // name must not pass for the same project.
             s.commitEdit(make::project({make::track(TrackKind::video, "Video 1")}), QStringLiteral("Edit"),
                          std::nullopt, false);
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from the same two tracks, since the row before has edited the project.
        open({video, audio});
        // The "saved under a name" row sets a URL, which must not carry over into the next row.
        state.projectURL.set(std::nullopt);
        state.errorMessage.set(std::nullopt);
        // The status turns to "Transcribing…" while the words are being made: the edit lands then.
        QMetaObject::Connection during
            = QObject::connect(&subtitleState(state).transcriptionStatus, &ObservedSignals::changed, [&] {
                  // The signal also fires when the status is cleared. The check skips that, so the
                  // edit lands once, before the result and not after it.
                  if (subtitleState(state).transcriptionStatus())
                      c.edit(state);
              });
        const std::optional<QString> refusal = finish(generateSubtitles(state, video.id, std::nullopt));
        // Without this the row's edit would run again during the next row's generation.
        QObject::disconnect(during);
        const bool added = top().kind == TrackKind::subtitles;
        EXPECT_EQ(added, c.kept);
        if (added) {
            EXPECT_LE(top().subtitles->bars.last().end, 10.0) << "the source as it was at the start";
        } else {
            EXPECT_EQ(refusal,
                      QStringLiteral("The subtitles were not added: another project was opened "
                                     "while they were being made."));
        }
        EXPECT_FALSE(isTranscribing(state));
    }
}

} // namespace
