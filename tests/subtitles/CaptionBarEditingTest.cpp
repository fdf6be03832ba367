// The edits of a subtitles track's bars and look through the shared live edit: their names, one
// step per gesture, what each changes, and the refusals that change nothing.

#include "SubtitlesSession.h"
#include "fixtures/EditorFixture.h"

#include "editor/commands/CaptionBarEdits.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/TranscriptionSettings.h"

#include <limits>

namespace {

// Drives the caption edits on a real editor state and checks the bars, the undo steps and the
// dirty mark they leave. SetUp resets the split settings and opens the same project for each test,
// and the tests address bars by index through barID, which looks up the id at that moment. The
// last argument of setCaptionText and setSubtitlePlacement tells whether the gesture is still
// going on: true shows the change without a step, false ends the gesture and registers one.
// Unknown targets succeed without effect, while a locked track returns a refusal.
struct CaptionBarEditing : EditorTestOf<SubtitlesSession>
{
    // Three bars over six words, on the first track, above a 10-second video track. Re-splits cut
    // with the default bar settings, whatever an earlier test of the process stored.
    void SetUp() override
    {
        const TranscriptionSettings::Values defaults;
        transcription(state).setMaxWordsPerBar(defaults.maxWordsPerBar);
        transcription(state).setMaxBarDuration(defaults.maxBarDuration);
        transcription(state).setPauseThreshold(defaults.pauseThreshold);
        words = {make::word("one", 0.0, 0.4),  make::word("two", 0.5, 0.9),  make::word("three", 1.0, 1.4),
                 make::word("four", 1.5, 1.9), make::word("five", 4.0, 4.4), make::word("six", 4.5, 4.9)};
        // The bars take words 0-1, 2-3 and 4. The sixth word is in the track's words but in no
        // bar, so the third bar reads "five" until a re-split brings "six" in.
        Track captions = make::subtitles(
            "Subtitles",
            {make::barOf(words.mid(0, 2)), make::barOf(words.mid(2, 2)), make::barOf(words.mid(4, 1))});
        captions.subtitles->words = words;
        Project project;
        project.tracks = {captions, make::track(TrackKind::video, "Video 1", {make::clip(0, 10)})};
        open(project);
    }

    QUuid trackID() const { return trackAt(0).id; }
    const QList<CaptionBar> &bars() const { return dataAt(0).bars; }
    QUuid barID(qsizetype index) const { return bars().at(index).id; }

    QList<CaptionWord> words;
};

TEST_F(CaptionBarEditing, typingIsOneStepThatUndoesToTheTextBeforeTheFirstKey)
{
    const QUuid bar = barID(0);
    for (const char *typed : {"one two!", "one two!!", "one two!!!"}) {
        EXPECT_TRUE(setCaptionText(state, bar, trackID(), typed, true));
        EXPECT_FALSE(undo().canUndo()) << "a step only when the typing ends";
        EXPECT_TRUE(state.isDirty()) << "unsaved from the first key";
    }
    EXPECT_EQ(bars().at(0).text, "one two!!!") << "every key is shown at once";
    // The text is what the last live call already left, so this call alone changes nothing. A step
    // must still appear, because the gesture as a whole went from "one two" to "one two!!!".
    EXPECT_TRUE(setCaptionText(state, bar, trackID(), "one two!!!", false));

    EXPECT_TRUE(state.isDirty());
    EXPECT_EQ(bars().at(0).words, words.mid(0, 2)) << "retyping keeps the words";
    EXPECT_EQ(bars().at(0).start, 0.0);
    EXPECT_EQ(steps(), QStringList {"Edit Subtitle"});
    state.undo();
    EXPECT_EQ(bars().at(0).text, "one two");
}

TEST_F(CaptionBarEditing, aPlacementDragIsOneStepNamedSubtitlePosition)
{
    const CaptionPlacement before = dataAt(0).placement;
    // Three live moves, then a closing call that also changes the position. Undo must go back past
    // all four to the placement copied above.
    for (const double offset : {0.1, 0.2, 0.3})
        EXPECT_TRUE(setSubtitlePlacement(state, trackID(), {CaptionPosition::bottom, offset}, true));
    EXPECT_TRUE(setSubtitlePlacement(state, trackID(), {CaptionPosition::top, 0.3}, false));

    EXPECT_EQ(dataAt(0).placement, (CaptionPlacement {CaptionPosition::top, 0.3}));
    EXPECT_EQ(steps(), QStringList {"Subtitle Position"});
    state.undo();
    EXPECT_EQ(dataAt(0).placement, before);
}

TEST_F(CaptionBarEditing, mergingJoinsTextsTimesAndWords)
{
    const QUuid first = barID(0);
    // A merge takes in the bar that follows: 0.0-0.9 and 1.0-1.9 become 0.0-1.9 under the first
    // bar's id.
    EXPECT_TRUE(mergeCaption(state, first, trackID()));

    ASSERT_EQ(bars().size(), 2);
    const CaptionBar &merged = bars().at(0);
    EXPECT_EQ(merged.id, first);
    EXPECT_EQ(merged.text, "one two three four");
    EXPECT_EQ(merged.start, 0.0);
    EXPECT_EQ(merged.end, 1.9);
    EXPECT_EQ(merged.words, words.mid(0, 4));
    EXPECT_EQ(steps(), QStringList {"Merge Subtitles"});
}

TEST_F(CaptionBarEditing, splittingHalvesTheWordsAtTheSecondHalfsFirstWord)
{
    // Bar 1 holds "three" (1.0-1.4) and "four" (1.5-1.9). The first half ends at 1.5, where "four"
    // starts, and not at 1.4 where its own word ends, so no gap opens between the halves.
    EXPECT_TRUE(splitCaption(state, barID(1), trackID()));

    ASSERT_EQ(bars().size(), 4);
    EXPECT_EQ(bars().at(1).text, "three");
    EXPECT_EQ(bars().at(1).start, 1.0);
    EXPECT_EQ(bars().at(1).end, 1.5);
    EXPECT_EQ(bars().at(2).text, "four");
    EXPECT_EQ(bars().at(2).end, 1.9);
    EXPECT_EQ(steps(), QStringList {"Split Subtitle"});
}

// Each of these leaves the project as it was: no step, not dirty, and no snapshot left behind.
TEST_F(CaptionBarEditing, editsThatChangeNothingRegisterNoStep)
{
    const QUuid unknown = QUuid::createUuid();
    // Each edit here reports success, unlike the refusals of a locked track: a missing target or a
    // bar with nothing to merge or split is not an error. The rows share one open project, which
    // works because none of them may alter it.
    const struct
    {
        const char *what;
        std::function<void()> edit;
    } cases[] = {
        {"merging the last bar", [&] { EXPECT_TRUE(mergeCaption(state, barID(2), trackID())); }},
        {"splitting a bar of one word", [&] { EXPECT_TRUE(splitCaption(state, barID(2), trackID())); }},
        {"merging a bar that isn't there", [&] { EXPECT_TRUE(mergeCaption(state, unknown, trackID())); }},
        {"splitting a bar that isn't there", [&] { EXPECT_TRUE(splitCaption(state, unknown, trackID())); }},
        {"retyping a bar that isn't there",
         [&] { EXPECT_TRUE(setCaptionText(state, unknown, trackID(), "x", false)); }},
        {"deleting a bar that isn't there", [&] { EXPECT_TRUE(deleteCaption(state, unknown, trackID())); }},
        {"a style the store lacks", [&] { EXPECT_TRUE(setSubtitleStyle(state, trackID(), unknown)); }},
        {"an edit of a track that isn't there", [&] { EXPECT_TRUE(mergeCaption(state, barID(0), unknown)); }},
        {"an edit of a video track", [&] { EXPECT_TRUE(mergeCaption(state, barID(0), trackAt(1).id)); }},
        {"a placement offset that is not a number",
         [&] {
             // NaN is neither below nor above any number, so a clamp made of comparisons would let
             // it through; it has to be caught on its own.
             EXPECT_TRUE(setSubtitlePlacement(
                 state, trackID(), {CaptionPosition::bottom, std::numeric_limits<double>::quiet_NaN()},
                 false));
         }},
    };
    const Project before = state.project();
    for (const auto &c : cases) {
        c.edit();
        EXPECT_EQ(state.project(), before) << c.what;
        EXPECT_FALSE(undo().canUndo()) << c.what;
        EXPECT_FALSE(state.isDirty()) << c.what;
        // A snapshot left open here would make the next edit join a gesture that never took place.
        EXPECT_FALSE(state.liveEditSnapshot()) << c.what;
        EXPECT_FALSE(state.errorMessage()) << c.what;
    }
}

TEST_F(CaptionBarEditing, aLockedTrackRefusesEveryEditWithTheLockedSentence)
{
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    // The project was opened with the name "Subtitles", so the new name shows that the sentence is
    // built from the track's current one.
    locked.tracks[0].name = "Captions";
    open(locked);
    // A style the store does have, because an unknown one succeeds without effect and would not
    // show the lock's refusal.
    const CaptionStyle stored = captionStyles(state).styles().first();
    const struct
    {
        const char *what;
        std::function<Result<void>()> edit;
    } cases[] = {
        {"retype", [&] { return setCaptionText(state, barID(0), trackID(), "x", true); }},
        {"merge", [&] { return mergeCaption(state, barID(0), trackID()); }},
        {"split", [&] { return splitCaption(state, barID(0), trackID()); }},
        {"delete", [&] { return deleteCaption(state, barID(0), trackID()); }},
        {"re-split", [&] { return resplitSubtitles(state, trackID()); }},
        {"style", [&] { return setSubtitleStyle(state, trackID(), stored.id); }},
        {"position",
         [&] { return setSubtitlePlacement(state, trackID(), {CaptionPosition::top, 0.1}, true); }},
    };
    for (const auto &c : cases) {
        const Result<void> refused = c.edit();
        EXPECT_EQ(state.project(), locked) << c.what;
        EXPECT_EQ(refusalOf(refused),
                  "Captions is locked. Unlock it from its header, panel or context menu to edit it.")
            << c.what;
        EXPECT_FALSE(state.liveEditSnapshot()) << c.what << ": a refusal takes no snapshot";
    }
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(CaptionBarEditing, deletingTheSelectedBarClearsTheSelectionEvenWhenTheTrackIsLocked)
{
    const QUuid bar = barID(1);
    state.selectedCaption.set(bar);
    Project locked = state.project();
    locked.tracks[0].isLocked = true;
    // Locking through commitEdit keeps the bar selected and registers a step of its own, which the
    // list of steps at the end counts.
    state.commitEdit(locked, QStringLiteral("Edit"), std::nullopt, false);

    EXPECT_FALSE(deleteSelectedCaption(state));
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(bars().size(), 3) << "the bar stays on a locked track";

    // This copy still has all three bars, as the refused delete removed none, so committing it
    // changes the lock alone.
    locked.tracks[0].isLocked = false;
    state.commitEdit(locked, QStringLiteral("Edit"), std::nullopt, false);
    // The refused delete cleared the selection, so it has to be set again.
    state.selectedCaption.set(bar);
    EXPECT_TRUE(deleteSelectedCaption(state));
    EXPECT_EQ(state.selectedCaption(), std::nullopt);
    EXPECT_EQ(bars().size(), 2);
    EXPECT_FALSE(state.project().tracks[0].subtitles->bar(bar));
    EXPECT_EQ(steps(), (QStringList {"Delete Subtitle", "Edit", "Edit"}))
        << "the lock's two edits and the delete";
}

TEST_F(CaptionBarEditing, reSplittingBringsDeletedAndRetypedBarsBackFromTheWords)
{
    const QList<QUuid> oldIDs = {barID(0), barID(1), barID(2)};
    EXPECT_TRUE(deleteCaption(state, barID(1), trackID()));
    EXPECT_TRUE(setCaptionText(state, barID(0), trackID(), "ONE TWO", false));
    ASSERT_EQ(dataAt(0).words, words) << "deleting a bar leaves the words";

    // Neither the delete nor the retyping touched the track's words, and the new bars are built
    // from those alone, so both edits vanish from the texts.
    EXPECT_TRUE(resplitSubtitles(state, trackID()));
    QStringList texts;
    for (const CaptionBar &bar : bars()) {
        texts << bar.text;
        EXPECT_FALSE(oldIDs.contains(bar.id)) << "every bar is new";
    }
    // Four words a bar at most, a new bar after the 2.1 s pause.
    EXPECT_EQ(texts, (QStringList {"one two three four", "five six"}));
    EXPECT_EQ(steps(), (QStringList {"Re-split Subtitles", "Edit Subtitle", "Delete Subtitle"}));
}

TEST_F(CaptionBarEditing, reSplittingUsesTheSettingsAsTheyAreNowAndCutsAtTheLongerMedia)
{
    // Changed after the project was opened, so six bars can come out only if the re-split reads
    // the setting when it runs.
    transcription(state).setMaxWordsPerBar(1);
    Project shorter = state.project();
    shorter.tracks[1].clips[0].sourceEnd = 4.7;
    state.commitEdit(shorter, QStringLiteral("Edit"), std::nullopt, false);

    EXPECT_TRUE(resplitSubtitles(state, trackID()));
    ASSERT_EQ(bars().size(), 6);
    // "six" runs from 4.5 to 4.9, and the segmenter would lengthen so short a bar further; the
    // video, now ending at 4.7, cuts it.
    EXPECT_EQ(bars().last().end, 4.7) << "the last bar stops where the video does";
    // The setting outlasts this test, and SetUp resets it just for tests of this fixture.
    transcription(state).setMaxWordsPerBar(4);
}

TEST_F(CaptionBarEditing, choosingAStyleStoresItsIdAndACopy)
{
    CaptionStyle chosen = captionStyles(state).styles().last();
    EXPECT_TRUE(setSubtitleStyle(state, trackID(), chosen.id));

    // The track holds the whole style beside its id, so the two have to change together.
    EXPECT_EQ(dataAt(0).styleID, chosen.id);
    EXPECT_EQ(dataAt(0).style, chosen);
    EXPECT_EQ(steps(), QStringList {"Subtitle Style"});
}

TEST_F(CaptionBarEditing, anEditInsideAnotherGestureJoinsItsStep)
{
    EXPECT_TRUE(setCaptionText(state, barID(0), trackID(), "typed", true));
    EXPECT_TRUE(setSubtitlePlacement(state, trackID(), {CaptionPosition::center, 0.2}, true));
    // The typing opened the snapshot and the placement joined it, both still live. The merge ends
    // the gesture, so the single step takes the merge's name and its undo reverts all three edits.
    EXPECT_TRUE(mergeCaption(state, barID(1), trackID()));

    EXPECT_EQ(steps(), QStringList {"Merge Subtitles"}) << "the shared snapshot makes one step";
    state.undo();
    EXPECT_EQ(bars().at(0).text, "one two");
    EXPECT_EQ(dataAt(0).placement, CaptionPlacement {});
    EXPECT_EQ(bars().size(), 3);
}

} // namespace
