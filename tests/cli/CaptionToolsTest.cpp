// The caption family over a real editor state: which track a transcription hears, the guard that
// keeps a second one out and is clear again after a failure, the cache that spares the sign-in,
// generation through the editor's own command, and the bar and track edits with their steps.
#include "ToolMedia.h"
#include "ToolTest.h"

#include "cli/RefusalSentence.h"
#include "cli/Toolbox.h"
#include "editor/commands/TrackCommands.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleState.h"
#include "subtitles/TranscriptCache.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// Calls the caption tools inside the test process and compares their reply text, the project they
// leave and the undo steps they add. Most tests open the project built by captioned, run a tool
// through call or expectRefused, then read the state back through trackAt, dataAt and bars.
// Transcription has three sources here: the mock switched on by an environment variable, a
// transcript stored in the cache beforehand, or the account, which fails because nobody is signed
// in. The transcribing track's ID in the subtitle state is the guard shared by transcript and
// captions-generate, so tests of both check how it is left. Expected replies are often built with
// the Toolbox functions, which ties these tests to the content and not to a copied layout.
const QString kRunning = QStringLiteral("A transcription is already running.");

// Fixture that starts with the mock off, so a test that wants a transcription to succeed must set
// the variable itself or fill the cache.
struct CaptionTools : ToolTest
{
    // A member, so each test gets an empty folder of its own and a transcript stored by one can't
    // answer a call in another.
    QTemporaryDir cache;

    void SetUp() override
    {
        qunsetenv("VISTREL_MOCK_TRANSCRIPT");
        TranscriptCache::setDirectory(cache.path());
    }
    void TearDown() override
    {
        qunsetenv("VISTREL_MOCK_TRANSCRIPT");
        // The directory is set for the whole process, so it is put back here, before the temporary
        // folder is deleted along with the fixture.
        TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
    }

    // Subtitles 1 with bars of three, one and two words over Video 1's ten seconds, and Audio 1.
    static Project captioned(bool lockedSubtitles = false)
    {
        // The bars span 0.5 to 2, 2.5 to 3 and 4 to 5 seconds. The gaps from 2 to 2.5 and from 3
        // to 4 are what the timing tests below move bars into, so changing a time here changes
        // their expected messages.
        Track subtitles = make::subtitles(QStringLiteral("Subtitles 1"),
                                          {make::barOf({make::word(QStringLiteral("one"), 0.5, 1),
                                                        make::word(QStringLiteral("two"), 1, 1.5),
                                                        make::word(QStringLiteral("three"), 1.5, 2)}),
                                           make::barOf({make::word(QStringLiteral("four"), 2.5, 3)}),
                                           make::barOf({make::word(QStringLiteral("five"), 4, 4.5),
                                                        make::word(QStringLiteral("six"), 4.5, 5)})});
        if (lockedSubtitles)
            subtitles = make::locked(subtitles);
        // The order fixes the indexes used throughout: 0 is Subtitles 1 (s1), 1 is Video 1 (v1)
        // and 2 is Audio 1 (a1).
        return make::project(
            {subtitles,
             make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(kMovie.id, 0, 10)}),
             make::track(TrackKind::audio, QStringLiteral("Audio 1"))},
            {kMovie});
    }

    void openCaptioned(bool lockedSubtitles = false) { open(captioned(lockedSubtitles)); }

    // Looks the bars up in track 0 at each call. Call it again after an edit, and copy anything
    // that must be compared with its earlier value.
    const QList<CaptionBar> &bars() const { return dataAt(0).bars; }

    JSONValue replyJSON(const ToolResult &result) const
    {
        EXPECT_FALSE(result.isError) << result.text.toStdString();
        const QString body = result.text.mid(result.text.indexOf(QLatin1Char('{')));
        const Result<JSONValue> parsed = JSONValue::parse(body.toStdString());
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : JSONValue();
    }
};

TEST_F(CaptionTools, transcriptionNeedsATrackWithMedia)
{
    // The new name shows that refusals use the track's own name, and the "music" case below finds
    // "Music" despite its small letter. The text for v9 is taken from resolveTrack, since the tool
    // should pass that error on unchanged.
    open(renamed(captioned(), 2, QStringLiteral("Music")));
    const struct
    {
        const char *tool;
        JSONValue::Object arguments;
        QString message;
    } cases[] = {
        {"transcript", {{"track", "s1"}}, QStringLiteral("Subtitles 1 has no media to transcribe.")},
        {"transcript", {{"track", "a1"}}, QStringLiteral("Music has no media to transcribe.")},
        {"transcript", {{"track", "v9"}}, Toolbox::resolveTrack(state, QStringLiteral("v9")).error().message},
        {"captions-generate", {{"source", "music"}}, QStringLiteral("Music has no media to transcribe.")},
    };
    for (const auto &test : cases)
        expectRefused(QString::fromUtf8(test.tool), test.arguments, test.message);

    // The only track has no clips and no track is named, so the tool looks for one with media
    // itself and finds none.
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    expectRefused(QStringLiteral("transcript"), {},
                  QStringLiteral("Nothing with sound on the timeline yet."));
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
}

// A cached track answers with nobody signed in, times in thousandths rounded half away from zero;
// an uncached one fails with the account's words and leaves the guard clear for the next call.
TEST_F(CaptionTools, transcriptAnswersFromTheCacheAndClearsTheGuardEitherWay)
{
    Project project = captioned();
    // With a clip Audio 1 gets past the media check and reaches the sign-in. The clip differs from
    // Video 1's, so the transcript stored below for Video 1 doesn't answer for it.
    project.tracks[2].clips = {make::clip(kMovie.id, 0, 4)};
    open(project);

    expectRefused(
        QStringLiteral("transcript"), {{"track", "a1"}},
        QStringLiteral("Connect Vistrel to your Quenlo account in Settings \u203a Account to use AI "
                       "features."));
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
    EXPECT_FALSE(subtitleState(state).transcriptionStatus().has_value());

    // The key is made from the track and the project's assets, so it has to be computed from the
    // project as opened. Video 1 is stored because a call that names no track picks it, although
    // Audio 1 has media too.
    TranscriptCache::store({make::word(QStringLiteral("Hello"), 0.0625, 1.0624),
                            make::word(QStringLiteral("there"), 1.0624, 1.5)},
                           TranscriptCache::key(trackAt(1), state.project().assets));
    const ToolResult words = call(QStringLiteral("transcript"), {});
    ASSERT_FALSE(words.isError) << words.text.toStdString();
    // 0.0625 s is exactly 62.5 thousandths, a true tie, and becomes 0.063; rounding half to even
    // would give 0.062. 1.0624 s is 1062.4 thousandths and becomes 1.062, both as the end of one
    // word and the start of the next.
    const JSONValue expected
        = JSONValue::object({{"track", "v1"},
                             {"text", "Hello there"},
                             {"words",
                              JSONValue::array({JSONValue::array({0.063, 1.062, "Hello"}),
                                                JSONValue::array({1.062, 1.5, "there"})})}});
    EXPECT_EQ(words.text, QStringLiteral("words are [start, end, word].\n") + expected.pretty());
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
    // Reading a transcript changes nothing in the project, so it adds no undo step.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(CaptionTools, aRunningTranscriptionKeepsBothToolsOut)
{
    openCaptioned();
    const QUuid running = trackAt(1).id;
    // Sets the guard by hand. No transcription is under way, so the refusals can come from this
    // value alone.
    subtitleState(state).transcribingTrackID.set(running);
    for (const char *tool : {"transcript", "captions-generate"}) {
        const ToolResult result = call(QString::fromUtf8(tool), {});
        EXPECT_TRUE(result.isError);
        EXPECT_EQ(result.text, kRunning) << tool;
    }
    // The guard belongs to the call that set it: a refused call that cleared it would let a second
    // transcription in beside the first.
    EXPECT_EQ(subtitleState(state).transcribingTrackID(), std::optional(running));
}

// Requests that arrive while a generation hears its source (its status turns to transcribing
// then): a second transcription is refused, and removing the source does not lose the bars.
TEST_F(CaptionTools, requestsDuringAGenerationMeetTheGuard)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    openCaptioned();
    QStringList refusals;
    // The lambda runs inside the outer call, at the moment the status changes, so the calls it
    // makes are nested in a generation that has not returned yet.
    const QMetaObject::Connection during
        = QObject::connect(&subtitleState(state).transcriptionStatus, &ObservedSignals::changed, [&] {
              // Skips the change that clears the status, and acts a single time: once refusals are
              // noted, later changes, including those set off by the commit below, must not remove
              // another track.
              if (!subtitleState(state).transcriptionStatus() || !refusals.isEmpty())
                  return;
              for (const char *tool : {"captions-generate", "transcript"})
                  refusals << call(QString::fromUtf8(tool), {}).text;
              Project withoutSource = state.project();
              // Index 1 is Video 1, the track being heard. It goes after the two calls, so that
              // they meet the guard while their source still exists.
              withoutSource.tracks.removeAt(1);
              commit(withoutSource, QStringLiteral("Delete Track"));
          });
    const ToolResult generated = call(QStringLiteral("captions-generate"), {});
    // The lambda holds the local list by reference while the state outlives this test body, so a
    // later change would otherwise write to a list that is gone.
    QObject::disconnect(during);
    EXPECT_EQ(refusals, (QStringList {kRunning, kRunning}));
    ASSERT_FALSE(generated.isError) << generated.text.toStdString();
    // Three tracks at the start, less the removed source, plus the generated one.
    ASSERT_EQ(state.project().tracks.size(), 3);
    EXPECT_EQ(trackAt(0).kind, TrackKind::subtitles);
    EXPECT_EQ(generated.text, Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::listed).pretty());
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
}

TEST_F(CaptionTools, signedOutGenerationFailsWithTheEditorsMessageAndLeavesNoAlert)
{
    openCaptioned();
    const ToolResult result = call(QStringLiteral("captions-generate"), {});
    EXPECT_TRUE(result.isError);
    // The sentence differs from the one transcript gives when signed out, because generation runs
    // the editor's own command and passes on its message.
    EXPECT_EQ(result.text,
              QStringLiteral("Sign in to your Quenlo account in Settings (Ctrl+,) to transcribe subtitles."));
    // The reply already carries the failure; a message left in the state would also greet whoever
    // sits at the editor.
    EXPECT_FALSE(state.errorMessage().has_value());
    EXPECT_FALSE(state.errorAction().has_value()) << "nor the alert's sign-in button";
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
    EXPECT_FALSE(undo().canUndo());
}

// A new track goes on top as "Generate Subtitles"; a refill keeps the track and its place.
TEST_F(CaptionTools, generationAddsATrackOnTopOrRefillsOne)
{
    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    openCaptioned();
    // Kept to tell the tracks apart later: the new track takes index 0 and pushes this one to
    // index 1.
    const QUuid first = trackAt(0).id;
    const JSONValue added = replyJSON(call(QStringLiteral("captions-generate"), {}));
    ASSERT_EQ(state.project().tracks.size(), 4);
    EXPECT_NE(trackAt(0).id, first);
    EXPECT_EQ(trackAt(0).kind, TrackKind::subtitles);
    // text() gives the value as JSON, so the quotes are part of the expected string.
    EXPECT_EQ(added[QStringLiteral("ref")].text(), QStringLiteral("\"s1\""));
    // elements() is a pointer and null for anything but an array, so the test has to stop here
    // before the next line follows it.
    ASSERT_NE(added[QStringLiteral("bars")].elements(), nullptr);
    EXPECT_EQ(added[QStringLiteral("bars")].elements()->size(), dataAt(0).bars.size());
    EXPECT_EQ(dataAt(0).words.size(), 25);

    // The original track is addressed as s2 now, since refs count from the top and the generated
    // track above it took s1.
    const JSONValue refilled = replyJSON(call(QStringLiteral("captions-generate"), {{"replace", "s2"}}));
    EXPECT_EQ(state.project().tracks.size(), 4);
    EXPECT_EQ(trackAt(1).id, first);
    EXPECT_EQ(dataAt(1).words.size(), 25);
    EXPECT_EQ(refilled[QStringLiteral("ref")].text(), QStringLiteral("\"s2\""));
    // Steps are listed newest first, so the refill stands ahead of the first generation.
    EXPECT_EQ(steps(), (QStringList {"Regenerate Subtitles", "Generate Subtitles"}));
    EXPECT_FALSE(subtitleState(state).transcribingTrackID().has_value());
}

TEST_F(CaptionTools, aReplacedTrackIsCheckedBeforeAnythingIsHeard)
{
    // With the mock on, hearing the source would succeed, so these refusals can come only from the
    // checks on the track to be replaced.
    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    openCaptioned(true);
    expectRefused(QStringLiteral("captions-generate"), {{"replace", "v1"}},
                  QStringLiteral("Video 1 is not a subtitles track."));
    expectRefused(QStringLiteral("captions-generate"), {{"replace", "s1"}},
                  commandLineSentence(requireUnlocked(state.project(), trackAt(0)).error()));
}

TEST_F(CaptionTools, captionsListBarsWithOrWithoutWords)
{
    openCaptioned();
    const JSONValue plain = replyJSON(call(QStringLiteral("captions"), {}));
    EXPECT_EQ(plain[QStringLiteral("track")].text(), QStringLiteral("\"s1\""));
    ASSERT_EQ(plain[QStringLiteral("bars")].elements()->size(), 3);
    EXPECT_EQ(plain[QStringLiteral("bars")].elements()->at(0),
              Toolbox::barJSON(state, bars().at(0), trackAt(0), false));
    // The text "yes" is accepted as true. The last bar is compared because it holds two words,
    // which shows a list and not just a single entry.
    const JSONValue timed = replyJSON(call(QStringLiteral("captions"), {{"words", "yes"}}));
    EXPECT_EQ(timed[QStringLiteral("bars")].elements()->at(2),
              Toolbox::barJSON(state, bars().at(2), trackAt(0), true));

    Track empty = make::track(TrackKind::subtitles, QStringLiteral("Empty"));
    // A track without bars is still listed, with an empty array and an empty style name, while a
    // project without a subtitles track gets a sentence pointing to captions-generate.
    open(make::project({empty}));
    EXPECT_EQ(call(QStringLiteral("captions"), {}).text,
              JSONValue::object({{"bars", JSONValue::Array()}, {"style", ""}, {"track", "s1"}}).pretty());
    open(make::project({make::track(TrackKind::video)}));
    EXPECT_EQ(call(QStringLiteral("captions"), {}).text,
              QStringLiteral("No subtitles track yet; captions-generate makes one."));
}

TEST_F(CaptionTools, settingABarKeepsItBetweenItsNeighbours)
{
    openCaptioned();
    // Worked from the fixture's times: 2.5 to 2.69 is 0.19 s, under the minimum of 0.2. An end of
    // 2.7 for the first bar runs past 2.5, where the second starts, so its span is 0 to 2.5. A
    // start of 2.9 for the third lies before 3, where the second ends, and with no bar after it
    // the span is open and reads "the end".
    const struct
    {
        const char *bar;
        JSONValue::Object arguments;
        const char *message;
    } refusals[] = {
        {"s1:2", {}, "Give text, start or end."},
        {"s1:2", {{"start", 2.5}, {"end", 2.69}}, "A bar needs at least 0.2 s."},
        {"s1:2", {{"end", "inf"}}, nullptr},
        {"s1:3", {{"end", 1e6}}, "end must be 86400 or earlier."},
        {"s1:1",
         {{"start", 0.2}, {"end", 2.7}},
         "Those times overlap a neighbor; this bar can span 0:00.00\u20130:02.50."},
        {"s1:3", {{"start", 2.9}}, "Those times overlap a neighbor; this bar can span 0:03.00\u2013the end."},
        {"s1:2", {{"action", "delete"}}, "action must be set, merge, split or remove."},
    };
    for (const auto &test : refusals) {
        // Copied because the table is const and the bar has to be added to the arguments of each
        // case.
        JSONValue::Object arguments = test.arguments;
        arguments.insert(QStringLiteral("bar"), test.bar);
        // A null message stands for the time reader's own error, which the tool should repeat word
        // for word; "inf" must fail there, or there would be no error to read.
        const QString expected = test.message
            ? QString::fromUtf8(test.message)
            : Toolbox::time(state, ToolArgs {arguments, std::nullopt}, QStringLiteral("end")).error().message;
        expectRefused(QStringLiteral("caption-edit"), arguments, expected);
    }

    // Names the bar through "_", the list of arguments given by position, instead of "bar". 2 and
    // 4 are exactly where the first bar ends and the third starts: touching a neighbour is
    // allowed, overlapping is not.
    const ToolResult touching
        = call(QStringLiteral("caption-edit"), {{"_", JSONValue::Array {"s1:2"}}, {"start", 2}, {"end", 4}});
    EXPECT_EQ(touching.text, Toolbox::barJSON(state, bars().at(1), trackAt(0), false).pretty());
    EXPECT_EQ(bars().at(1).start, 2);
    EXPECT_EQ(bars().at(1).end, 4);
    // Decimal times whose difference falls a hair short of the minimum still make a bar.
    EXPECT_FALSE(
        call(QStringLiteral("caption-edit"), {{"bar", "s1:2"}, {"start", 2.1}, {"end", 2.3}}).isError);
    // As doubles 2.3 - 2.1 is about 0.19999999999999973, so a bare comparison with 0.2 would
    // refuse it. The end is stored as given and not stretched to reach the minimum.
    EXPECT_EQ(bars().at(1).end, 2.3);

    // A copy, taken before the edit, to show that new text leaves the timed words as they were.
    // The text itself is trimmed, and the start stays because none was given.
    const QList<CaptionWord> words = bars().at(0).words;
    call(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"text", "  One, two!  "}});
    EXPECT_EQ(bars().at(0).text, QStringLiteral("One, two!"));
    EXPECT_EQ(bars().at(0).start, 0.5);
    EXPECT_EQ(bars().at(0).words, words);
    // One step for each of the three edits that went through; the refused ones above added none.
    EXPECT_EQ(steps(), (QStringList {"Edit Subtitle", "Edit Subtitle", "Edit Subtitle"}));
}

// The span a refusal offers is printed in hundredths inside the neighbours' edges (an edge within
// half a thousandth counts as touched), and those very texts are taken back.
TEST_F(CaptionTools, theSpanARefusalOffersIsAcceptedWhenGivenBack)
{
    // 5.785 rounds up to 5.79 and 7.965 down to 7.96, so both stay inside the gap. 5.7804 is
    // 0.0004 past 5.78, and 7.9696 is 0.0004 short of 7.97, near enough to offer those. At 5.7806
    // and 7.9694 the distance is 0.0006, too far, so the offer moves inward to 5.79 and 7.96.
    const struct
    {
        double previousEnd;
        double nextStart;
        const char *offered;
        const char *start;
        const char *end;
    } cases[] = {
        {5.785, 7.965, "0:05.79\u20130:07.96", "5.79", "7.96"},
        {5.7804, 7.9696, "0:05.78\u20130:07.97", "5.78", "7.97"},
        {5.7806, 7.9694, "0:05.79\u20130:07.96", "5.79", "7.96"},
        {5.2, std::numeric_limits<double>::infinity(), "0:05.20\u2013the end", "5.2", "9"},
    };
    for (const auto &c : cases) {
        QList<CaptionBar> bars {make::bar(1, c.previousEnd, QStringLiteral("before")),
                                make::bar(6, 7, QStringLiteral("edited"))};
        // Infinity stands for no following bar, which gives the open-ended offer.
        if (std::isfinite(c.nextStart))
            bars.append(make::bar(c.nextStart, c.nextStart + 1, QStringLiteral("after")));
        open(make::project({make::subtitles(QStringLiteral("Subtitles 1"), bars)}));
        // 5 lies before each previous end in the table, so the start alone is enough for a
        // refusal, even in the case without a following bar.
        expectRefused(QStringLiteral("caption-edit"), {{"bar", "s1:2"}, {"start", 5}, {"end", 10}},
                      QStringLiteral("Those times overlap a neighbor; this bar can span ")
                          + QString::fromUtf8(c.offered) + QLatin1Char('.'));
        // The times go in as text, as someone copying them from the message would type them. 5.78
        // against a neighbour ending at 5.7804 overlaps by 0.0004 and still has to pass.
        const ToolResult given
            = call(QStringLiteral("caption-edit"), {{"bar", "s1:2"}, {"start", c.start}, {"end", c.end}});
        EXPECT_FALSE(given.isError) << c.offered << ": " << given.text.toStdString();
        // The local list hides the method of the same name, hence this->. The start must equal the
        // number given, not be moved to the neighbour's edge.
        EXPECT_EQ(this->bars().at(1).start, QString::fromLatin1(c.start).toDouble()) << c.offered;
    }
}

TEST_F(CaptionTools, mergeSplitAndRemove)
{
    openCaptioned();
    const QUuid firstID = bars().at(0).id;
    // Merge joins a bar with the one after it: "four" and "five six" become one bar, their texts
    // joined by a space. The capitals show that the action's case doesn't matter.
    const ToolResult merged = call(QStringLiteral("caption-edit"), {{"bar", "s1:2"}, {"action", "MERGE"}});
    ASSERT_EQ(bars().size(), 2);
    EXPECT_EQ(bars().at(1).text, QStringLiteral("four five six"));
    EXPECT_EQ(merged.text, Toolbox::barJSON(state, bars().at(1), trackAt(0), false).pretty());

    // The merged bar is now the last, so there is nothing to join: the reply is the same bar, and
    // no step is added.
    const ToolResult last = call(QStringLiteral("caption-edit"), {{"bar", "s1:2"}, {"action", "merge"}});
    EXPECT_EQ(last.text, merged.text);

    // Three words split into one and two. The first part gets a new ID, so an ID noted before a
    // split no longer finds it.
    const ToolResult split = call(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"action", "split"}});
    ASSERT_EQ(bars().size(), 3);
    EXPECT_EQ(bars().at(0).text, QStringLiteral("one"));
    EXPECT_EQ(bars().at(1).text, QStringLiteral("two three"));
    EXPECT_NE(bars().at(0).id, firstID);
    // The whole track comes back, not one bar, because a split shifts the refs behind it: the old
    // s1:2 is now s1:3.
    EXPECT_EQ(split.text, Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::listed).pretty());
    EXPECT_EQ(call(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"action", "split"}}).text,
              QStringLiteral("A bar needs at least two words to split."));

    const ToolResult removed = call(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"action", "remove"}});
    ASSERT_EQ(bars().size(), 2);
    EXPECT_EQ(removed.text,
              QStringLiteral("Removed the bar.\n")
                  + Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::listed).pretty());
    // Three steps for five calls: the merge without a following bar and the split of a single word
    // left no trace in the history.
    EXPECT_EQ(steps(), (QStringList {"Delete Subtitle", "Split Subtitle", "Merge Subtitles"}));
}

TEST_F(CaptionTools, aLockedTrackRefusesEveryEdit)
{
    openCaptioned(true);
    // The expected sentence is built from the lock check itself, so both tools must refuse with
    // the same words as the rest of the editor's commands.
    const QString locked = commandLineSentence(requireUnlocked(state.project(), trackAt(0)).error());
    expectRefused(QStringLiteral("caption-edit"), {{"bar", "s1:1"}, {"action", "remove"}}, locked);
    expectRefused(QStringLiteral("captions-style"), {{"position", "top"}}, locked);
}

// A style and a placement are two steps; a bad position fails after the style is in.
TEST_F(CaptionTools, styleAndPlacementAreStepsOfTheirOwn)
{
    openCaptioned();
    const CaptionStyle other = captionStyles(state).styles().last();
    // An offset of 0.9 is brought down to 0.5 and the 0.01 further on is raised to 0.05, in both
    // cases without an error. "Top" is accepted with its capital.
    const ToolResult styled = call(QStringLiteral("captions-style"),
                                   {{"style", other.name}, {"position", "Top"}, {"offset", 0.9}});
    ASSERT_FALSE(styled.isError) << styled.text.toStdString();
    EXPECT_EQ(dataAt(0).styleID, std::optional(other.id));
    EXPECT_EQ(dataAt(0).placement, (CaptionPlacement {CaptionPosition::top, 0.5}));
    EXPECT_EQ(styled.text, Toolbox::trackJSON(state, trackAt(0), Toolbox::Contents::counted).pretty());
    // Newest first: the style went in before the position, so undoing once takes back the
    // placement alone.
    EXPECT_EQ(steps(), (QStringList {"Subtitle Position", "Subtitle Style"}));

    // An offset given alone keeps the position already set, here top.
    call(QStringLiteral("captions-style"), {{"offset", "0.01"}});
    EXPECT_EQ(dataAt(0).placement, (CaptionPlacement {CaptionPosition::top, 0.05}));

    // Empties the history so that canUndo below tells whether the following calls added a step.
    undo().removeAllActions();
    const ToolResult unchanged = call(QStringLiteral("captions-style"), {});
    // Equal to the earlier reply although the offset has since gone from 0.5 to 0.05, so this form
    // of the track's JSON doesn't show the offset.
    EXPECT_EQ(unchanged.text, styled.text);
    EXPECT_FALSE(undo().canUndo());

    // Without a style in the same call a bad position or offset changes nothing, so there is no
    // step to undo.
    for (const auto &[name, value] : {std::pair {"position", "middle"}, std::pair {"offset", "nan"}}) {
        const ToolResult refused = call(QStringLiteral("captions-style"), {{name, value}});
        EXPECT_TRUE(refused.isError) << name;
        EXPECT_FALSE(undo().canUndo()) << name;
    }
    EXPECT_EQ(call(QStringLiteral("captions-style"), {{"position", "middle"}}).text,
              QStringLiteral("position must be top, center or bottom."));
    const CaptionStyle first = captionStyles(state).styles().first();
    EXPECT_TRUE(
        call(QStringLiteral("captions-style"), {{"style", first.name}, {"position", "side"}}).isError);
    // An error reply doesn't mean the track is unchanged: the style is applied before the position
    // is read, and it stays as a step that can be undone.
    EXPECT_EQ(dataAt(0).styleID, std::optional(first.id));
    EXPECT_EQ(steps(), QStringList {"Subtitle Style"});
}

} // namespace
