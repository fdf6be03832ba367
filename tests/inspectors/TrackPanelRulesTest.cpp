// The track panel's rules without a window: the name draft and its commit, the arrange buttons,
// what each kind's sections show, the style pop-up's choice, and the sliders' releases over a real
// editor state, including a track taken away in the middle of a drag.
#include "InspectorSession.h"
#include "fixtures/EditorFixture.h"
#include "inspectors/NameDraft.h"
#include "inspectors/TrackPanelActions.h"
#include "inspectors/TrackPanelRows.h"

#include "editor/commands/TrackCommands.h"
#include "media/StyleStores.h"
#include "model/json/Uuid.h"
#include "styles/StyleStore.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleState.h"

namespace {

// Replaces the id make::track() gave, so that tracks built separately under different names count
// as the same track renamed.
Track named(const QUuid &id, const QString &name)
{
    Track track = make::track(TrackKind::video, name);
    track.id = id;
    return track;
}

TEST(NameDraft, followsTheTrackWithoutOverwritingTyping)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    // One draft runs through the steps in order, and each depends on what the earlier ones left it
    // remembering. `text` is what the field holds when the track is followed, and `shows` is the
    // text to put there, with nullopt meaning that the field is left alone.
    struct Step
    {
        const char *what;
        QUuid id;
        const char *name;
        const char *text;
        bool focused;
        std::optional<const char *> shows;
    };
    // While focused, the field is overwritten only if its text still equals the name last
    // followed. "Typed" differs from "Intro" and is kept, yet the draft remembers "Outro" from
    // that step, so in the next one a field reading "Outro" counts as untouched and becomes
    // "Again". Another track's id replaces the text whatever was typed, and a name that has not
    // changed never does, even over a blank field.
    const Step steps[] = {
        {"first shown", first, "Video 1", "", false, "Video 1"},
        {"same name", first, "Video 1", "Video 1", true, std::nullopt},
        {"renamed while unfocused", first, "Intro", "Video 1", false, "Intro"},
        {"renamed while typing", first, "Outro", "Typed", true, std::nullopt},
        {"renamed while focused, untouched", first, "Again", "Outro", true, "Again"},
        {"another track, focused", second, "Audio 1", "Typed", true, "Audio 1"},
        {"blank draft kept while the name stays", second, "Audio 1", "", false, std::nullopt},
    };
    NameDraft draft;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const std::optional<QString> shown = draft.follow(named(step.id, QString::fromUtf8(step.name)),
                                                          QString::fromUtf8(step.text), step.focused);
        // An empty optional and one holding an empty string are different answers here, so the
        // optionals are compared whole.
        EXPECT_EQ(shown, step.shows ? std::optional(QString::fromUtf8(*step.shows)) : std::nullopt);
    }
}

TEST(NameDraft, commitsOnlyAnotherNameAndSendsItAsTyped)
{
    struct Case
    {
        const char *draft;
        const char *name;
        std::optional<const char *> commits;
    };
    // Spaces and tabs around the draft are ignored when comparing it with the name, but a draft
    // that does differ is handed over with them: "  Intro " keeps its spaces. A blank draft is a
    // commit too, not a nullopt, so whoever receives it has to deal with blank names. A trailing
    // newline is not ignored and makes "Video 1\n" another name.
    const Case cases[] = {
        {"Video 1", "Video 1", std::nullopt},
        {"  Video 1\t", "Video 1", std::nullopt},
        {"  Intro ", "Video 1", "  Intro "},
        {"", "Video 1", ""},
        {"   ", "Video 1", "   "},
        {"Video 1\n", "Video 1", "Video 1\n"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> commits
            = nameToCommit(QString::fromUtf8(c.draft), QString::fromUtf8(c.name));
        EXPECT_EQ(commits, c.commits ? std::optional(QString::fromUtf8(*c.commits)) : std::nullopt)
            << c.draft;
    }
}

TEST(TrackPanelRows, arrangeButtonsFollowTheIndex)
{
    const Project four
        = make::project({make::track(TrackKind::video), make::track(TrackKind::audio),
                         make::track(TrackKind::text), make::subtitles(QStringLiteral("S"), {})});
    const Project one = make::project({make::track(TrackKind::video)});
    struct Case
    {
        // The cases refer to the projects without copying them, so both are declared before the
        // array and outlive it.
        const char *what;
        const Project &project;
        QUuid id;
        ArrangeRows expected;
    };
    // The expected values are up, down, delete and the position, which counts from 1. An id that
    // no track has is treated as index 0 and gives the first track's rows instead of failing. The
    // only track of a project can be neither moved nor deleted.
    const Case cases[] = {
        {"first", four, four.tracks[0].id, {false, true, true, QStringLiteral("1 of 4")}},
        {"second", four, four.tracks[1].id, {true, true, true, QStringLiteral("2 of 4")}},
        {"last", four, four.tracks[3].id, {true, false, true, QStringLiteral("4 of 4")}},
        {"gone counts as the first",
         four,
         QUuid::createUuid(),
         {false, true, true, QStringLiteral("1 of 4")}},
        {"only track", one, one.tracks[0].id, {false, false, false, QStringLiteral("1 of 1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ArrangeRows rows = arrangeRows(c.project, c.id);
        EXPECT_EQ(rows.upEnabled, c.expected.upEnabled);
        EXPECT_EQ(rows.downEnabled, c.expected.downEnabled);
        EXPECT_EQ(rows.deleteEnabled, c.expected.deleteEnabled);
        EXPECT_EQ(rows.position, c.expected.position);
    }
}

TEST(TrackPanelRows, captionsAndSymbolsByKindAndFlag)
{
    EXPECT_EQ(lockHelp(TrackKind::audio), lockHelp(TrackKind::video));
    EXPECT_EQ(lockHelp(TrackKind::subtitles),
              QStringLiteral("No changes to the bars, style or position until unlocked."));
    EXPECT_TRUE(lockHelp(TrackKind::text).startsWith(QStringLiteral("Texts can't be moved")));
    // The caption depends on the kind only through its noun: video and audio tracks speak of
    // clips, text tracks of texts.
    EXPECT_EQ(magneticCaption(TrackKind::video, true),
              QStringLiteral("Clips stay packed; trims ripple; deletes close gaps."));
    EXPECT_EQ(magneticCaption(TrackKind::audio, false),
              QStringLiteral("Clips sit where you put them; gaps stay."));
    EXPECT_EQ(magneticCaption(TrackKind::text, true),
              QStringLiteral("Texts stay packed; trims ripple; deletes close gaps."));
    EXPECT_EQ(magneticCaption(TrackKind::text, false),
              QStringLiteral("Texts sit where you put them; gaps stay."));
    EXPECT_EQ(lockSymbol(true), QStringLiteral("lock.fill"));
    EXPECT_EQ(lockSymbol(false), QStringLiteral("lock.open"));
}

using TrackPanelState = EditorTestOf<InspectorSession>;

TEST_F(TrackPanelState, mediaRowsFollowFlagsAndTheTranscription)
{
    // The flags are set together on one track, and the odd values are picked for how they are
    // shown: 0.125 and 0.29 for percentages, 2.345 for a time.
    Track video = make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 2.345)});
    video.isHidden = true;
    video.opacity = 0.125;
    video.isMuted = true;
    video.volume = 0.29f;
    video.isLocked = true;
    const Track audio = make::track(TrackKind::audio, QStringLiteral("Audio 1"));
    open(make::project({video, audio}));

    MediaTrackRows rows = mediaTrackRows(state, video);
    EXPECT_FALSE(rows.magneticEnabled);
    EXPECT_TRUE(rows.showsVisible && rows.showsOpacity && !rows.showsDucking);
    EXPECT_FALSE(rows.opacityEnabled);
    // Percentages are rounded, with 12.5 going up to 13.
    EXPECT_EQ(rows.opacityDisplay, QStringLiteral("13%"));
    EXPECT_FALSE(rows.levelEnabled);
    // 0.29f is stored slightly below 0.29, so cutting the percentage instead of rounding it would
    // show 28%.
    EXPECT_EQ(rows.levelDisplay, QStringLiteral("29%"));
    EXPECT_EQ(rows.clips, QStringLiteral("1"));
    // Times are cut, unlike the percentages: 2.345 s shows as 2.34.
    EXPECT_EQ(rows.endsAt, QStringLiteral("0:02.34"));
    // Neither the lock nor the mute keeps subtitles from being generated; having no clips does, as
    // the audio track below shows.
    EXPECT_TRUE(rows.generateEnabled);
    EXPECT_FALSE(rows.showsNoClipsNote);

    rows = mediaTrackRows(state, audio);
    EXPECT_TRUE(!rows.showsVisible && !rows.showsOpacity && rows.showsDucking);
    EXPECT_EQ(rows.endsAt, QStringLiteral("0:00.00"));
    EXPECT_FALSE(rows.generateEnabled);
    EXPECT_TRUE(rows.showsNoClipsNote);

    // Naming the track is enough to show the transcription. Until there is a status text the row
    // falls back to "Transcribing…", and a status that is set replaces it.
    subtitleState(state).transcribingTrackID.set(video.id);
    EXPECT_TRUE(mediaTrackRows(state, video).transcription.shown);
    EXPECT_EQ(mediaTrackRows(state, video).transcription.status, QStringLiteral("Transcribing…"));
    subtitleState(state).transcriptionStatus.set(QStringLiteral("Sending 1 of 3"));
    EXPECT_EQ(mediaTrackRows(state, video).transcription.status, QStringLiteral("Sending 1 of 3"));
    // This copy has a clip, so it could generate if nothing were running. Its button is off
    // because another track is being transcribed, and that track's progress is not shown here.
    Track other = audio;
    other.clips = {make::clip(0, 1)};
    EXPECT_FALSE(mediaTrackRows(state, other).transcription.shown);
    EXPECT_FALSE(mediaTrackRows(state, other).generateEnabled);
}

TEST_F(TrackPanelState, subtitleRowsWithoutDataAndWithWords)
{
    Track empty = make::subtitles(QStringLiteral("Subtitles"), {});
    // A subtitle track may lack its data altogether. The rows then count nothing, take the default
    // placement with its 20% offset and show the placeholder sample, so nothing may read the data
    // without checking for it.
    empty.subtitles.reset();
    open(make::project({empty}));
    SubtitleTrackRows rows = subtitleTrackRows(state, empty);
    EXPECT_EQ(rows.bars, QStringLiteral("0"));
    EXPECT_EQ(rows.words, QStringLiteral("0"));
    EXPECT_EQ(rows.endsAt, QStringLiteral("0:00.00"));
    EXPECT_EQ(rows.placement, CaptionPlacement {});
    EXPECT_TRUE(rows.showsOffset);
    EXPECT_EQ(rows.offsetDisplay, QStringLiteral("20%"));
    EXPECT_FALSE(rows.resplitEnabled);
    EXPECT_FALSE(rows.regenerateEnabled) << "no track has sound to transcribe";
    EXPECT_EQ(rows.sample, QStringLiteral("Your caption"));

    Track words
        = make::subtitles(QStringLiteral("Words"), {make::bar(0, 1.5, QStringLiteral("Hello there"))});
    words.subtitles->words
        = {make::word(QStringLiteral("Hello"), 0, 0.5), make::word(QStringLiteral("there"), 0.5, 1.5)};
    // At the top the distance from the bottom has no meaning, so its row is hidden, though its
    // text is still worked out from 0.125.
    words.subtitles->placement = {CaptionPosition::top, 0.125};
    // The lock takes away editing only: with words to split and a track with sound in the project,
    // resplitting and regenerating stay enabled.
    words.isLocked = true;
    open(make::project({words, make::track(TrackKind::audio, {make::clip(0, 2)})}));
    rows = subtitleTrackRows(state, words);
    EXPECT_EQ(rows.words, QStringLiteral("2"));
    EXPECT_EQ(rows.endsAt, QStringLiteral("0:01.50"));
    EXPECT_FALSE(rows.showsOffset);
    EXPECT_EQ(rows.offsetDisplay, QStringLiteral("13%"));
    EXPECT_FALSE(rows.editable);
    EXPECT_TRUE(rows.resplitEnabled);
    EXPECT_TRUE(rows.regenerateEnabled);
    EXPECT_EQ(rows.sample, QStringLiteral("Hello there"));
    // The id belongs to no track in the project. A subtitle track shows a transcription whichever
    // track it runs on, where a media track shows only its own.
    subtitleState(state).transcribingTrackID.set(QUuid::createUuid());
    EXPECT_TRUE(subtitleTrackRows(state, words).transcription.shown) << "any running transcription shows";
}

TEST_F(TrackPanelState, theStyleSelectionAndChoice)
{
    Track track = make::subtitles(QStringLiteral("Subtitles"), {});
    open(make::project({track}));
    StyleStore &styles = captionStyles(state);
    const CaptionStyle chosen = styles.styles().last();
    // The default is the first style and the one chosen below is the last, so the assertions can
    // tell a fallback from a choice. Until a style is chosen, the selection is the default's id,
    // with or without subtitle data.
    styles.setDefaultStyleID(styles.styles().first().id);
    EXPECT_EQ(subtitleStyleSelection(track, styles), uuidText(styles.styles().first().id));
    Track withoutData = track;
    withoutData.subtitles.reset();
    EXPECT_EQ(subtitleStyleSelection(withoutData, styles), uuidText(styles.styles().first().id));

    // The three texts are malformed, a real style's id in braces, and a well-formed id that no
    // style has. QUuid itself reads the braced form, so the choice has to be stricter than Qt's
    // own parsing. Each is ignored without an undo step.
    for (const QString &bad :
         {QStringLiteral("not a uuid"), QStringLiteral("{") + uuidText(chosen.id) + QLatin1Char('}'),
          uuidText(QUuid::createUuid())})
        chooseSubtitleStyle(state, track.id, bad);
    EXPECT_TRUE(steps().isEmpty());
    // Letter case does not matter on the way in; the selection is then given back in uuidText()'s
    // own form.
    chooseSubtitleStyle(state, track.id, uuidText(chosen.id).toLower());
    EXPECT_EQ(dataAt(0).styleID, chosen.id);
    EXPECT_EQ(subtitleStyleSelection(trackAt(0), styles), uuidText(chosen.id));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Subtitle Style")});
}

// A drag's live changes, then the track deleted by another road, then the release: the gesture
// ends with no step of its own, so undo brings the track back as the drag left it.
TEST_F(TrackPanelState, aReleaseAfterTheTrackWentEndsTheGestureWithoutAStep)
{
    // `live` makes one change in the middle of a drag, `release` ends the drag, and `dragged`
    // tells whether a track still carries the value that `live` set. The release functions take
    // only the state and the id, so they fit the member as they are.
    struct Case
    {
        const char *what;
        TrackKind kind;
        std::function<void(AppState &, const QUuid &)> live;
        std::function<void(AppState &, const QUuid &)> release;
        std::function<bool(const Track &)> dragged;
    };
    const Case cases[] = {
        {"level", TrackKind::audio,
         [](AppState &s, const QUuid &id) { EXPECT_TRUE(setTrackVolume(s, id, 0.5f, true)); },
         releaseTrackVolume, [](const Track &t) { return t.volume == 0.5f; }},
        {"opacity", TrackKind::video,
         [](AppState &s, const QUuid &id) { EXPECT_TRUE(setTrackOpacity(s, id, 0.5, true)); },
         releaseTrackOpacity, [](const Track &t) { return t.opacity == 0.5; }},
        {"from bottom", TrackKind::subtitles,
         [](AppState &s, const QUuid &id) {
             EXPECT_TRUE(setSubtitlePlacement(s, id, {CaptionPosition::bottom, 0.3}, true));
         },
         releaseSubtitlePlacement,
         [](const Track &t) { return t.subtitles->placement.verticalOffset == 0.3; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Track dragged = c.kind == TrackKind::subtitles ? make::subtitles(QStringLiteral("Dragged"), {})
                                                             : make::track(c.kind, QStringLiteral("Dragged"));
        // "Video 1" keeps the project from being empty once the other track is deleted, and puts
        // the dragged one at index 1, where it is looked for after the undo.
        open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1")), dragged}));
        c.live(state, dragged.id);
        EXPECT_TRUE(removeTrack(state, dragged.id, LockedRemoval::allowed));
        c.release(state, dragged.id);
        // An open gesture is visible as a live edit snapshot. The release can no longer find its
        // track, but it still has to clear the snapshot.
        EXPECT_FALSE(state.liveEditSnapshot()) << "the gesture was left open";
        EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Dragged")});
        // The one undo takes back the deletion alone. The track returns with the dragged value,
        // not with the one from before the drag.
        state.undo();
        ASSERT_EQ(state.project().tracks.size(), 2);
        EXPECT_TRUE(c.dragged(trackAt(1)));
    }
}

TEST_F(TrackPanelState, aReleaseSendsTheStoredValueAsTheGesturesOneStep)
{
    const Track audio = make::track(TrackKind::audio, QStringLiteral("Music"));
    open(make::project({audio}));
    // Neither live change adds a step. The release is given no value: it takes the 0.6 already
    // stored on the track, so the whole drag becomes one step.
    EXPECT_TRUE(setTrackVolume(state, audio.id, 0.4f, true));
    EXPECT_TRUE(setTrackVolume(state, audio.id, 0.6f, true));
    releaseTrackVolume(state, audio.id);
    EXPECT_EQ(trackAt(0).volume, 0.6f);
    EXPECT_FALSE(state.liveEditSnapshot());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Music Level")});
    // Undo goes back past both live changes to the 1.0 from before the drag, not to the 0.4 in
    // between.
    state.undo();
    EXPECT_EQ(trackAt(0).volume, 1.0f);
}

TEST_F(TrackPanelState, aSubtitleTrackLockedDuringADragEndsItWithoutAStep)
{
    const Track subtitles = make::subtitles(QStringLiteral("Captions"), {});
    open(make::project({subtitles}));
    EXPECT_TRUE(setSubtitlePlacement(state, subtitles.id, {CaptionPosition::bottom, 0.3}, true));
    // The lock arrives while the drag's snapshot is still open and records its own step. The
    // release then meets a locked track: it has to close the gesture without adding a placement
    // step, which leaves the lock's as the only one.
    EXPECT_TRUE(setLocked(state, subtitles.id, true));
    releaseSubtitlePlacement(state, subtitles.id);
    EXPECT_FALSE(state.liveEditSnapshot());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Lock Captions")});
}

} // namespace
