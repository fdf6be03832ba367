// What the clip inspector shows for a clip of a real editor state: rows, texts, badges and notes.
#include "inspectors/InspectorRows.h"
#include "InspectorFixture.h"
#include "media/AssetServices.h"
#include "media/clips/ClipCommands.h"

namespace {

struct InspectorRowsTest : InspectorTest
{
    // Gathers the arguments the way the pane's state offers them. The store's entry is passed
    // apart from the project's asset, because a clip's media can be known to the project without
    // being loaded. Needs a selection that names an existing clip.
    MediaRows rows()
    {
        const std::optional<InspectedClip> inspected = inspectedClip(state);
        EXPECT_TRUE(inspected);
        return mediaRows(inspected->clip, inspected->track, inspected->asset,
                         assets(state).find(inspected->clip.assetID));
    }

    // Keeps the order of the lines, so comparing the result checks both which rows appear and how
    // they are sorted.
    static QStringList labels(const QList<DetailLine> &lines)
    {
        QStringList out;
        for (const DetailLine &line : lines)
            out << line.label;
        return out;
    }

    static QString value(const QList<DetailLine> &lines, const QString &label)
    {
        for (const DetailLine &line : lines) {
            if (line.label == label)
                return line.value;
        }
        return QStringLiteral("<none>");
    }
};

TEST_F(InspectorRowsTest, aVideoClipShowsEveryRow)
{
    const MediaAsset movie = loaded(QStringLiteral("ten-seconds.mp4"));
    // The clip starts at 2 s and plays the source from 1 to 5.5 s: 4.5 s long, so it ends at 6.5 s
    // on the timeline. All three time rows below follow from these numbers.
    openSelected(
        make::track(TrackKind::video, QStringLiteral("Video 1"), {make::sourceClip(movie.id, 2, 1, 5.5)}),
        {movie});
    const MediaRows shown = rows();
    EXPECT_EQ(shown.title, QStringLiteral("ten-seconds"));
    // The badge is the track's own name in capitals.
    EXPECT_EQ(shown.trackBadge, QStringLiteral("VIDEO 1"));
    EXPECT_EQ(shown.kindWord, QStringLiteral("Video"));
    EXPECT_EQ(
        labels(shown.details),
        QStringList({"Duration", "Timeline", "Source in / out", "File length", "Size", "File", "Track"}));
    EXPECT_EQ(value(shown.details, "Duration"), QStringLiteral("0:04.50"));
    EXPECT_EQ(value(shown.details, "Timeline"), QStringLiteral("0:02.00 – 0:06.50"));
    EXPECT_EQ(value(shown.details, "Source in / out"), QStringLiteral("0:01.00 – 0:05.50"));
    EXPECT_EQ(value(shown.details, "Size"), QStringLiteral("180 × 320"));
    EXPECT_EQ(value(shown.details, "File"), QStringLiteral("ten-seconds.mp4"));
    // Index 5 is the "File" row: the name is shown and the full path is in its tool tip.
    EXPECT_EQ(shown.details.at(5).toolTip, fixtures::media(QStringLiteral("ten-seconds.mp4")));
    EXPECT_EQ(value(shown.details, "Track"), QStringLiteral("Free"));
    EXPECT_EQ(value(shown.range, "Plays"), QStringLiteral("0:01.00 – 0:05.50"));
    // The file has about 5.5 s that the clip does not use, so there is room to slide the range.
    EXPECT_TRUE(shown.offersRangeEdit && shown.rangeEditEnabled);
    EXPECT_TRUE(shown.rangeNote.startsWith(QStringLiteral("Slide a window")));
    EXPECT_EQ(shown.posterSymbol, QStringLiteral("film"));
    EXPECT_TRUE(shown.showsPlacement);
    EXPECT_EQ(shown.replaceTitle, QStringLiteral("Replace with video or photo…"));
    EXPECT_EQ(shown.exportTitle, QStringLiteral("Export this clip…"));
    EXPECT_FALSE(shown.lockNote);
    ASSERT_TRUE(shown.badge);
    EXPECT_EQ(shown.badge->text, QStringLiteral("100%"));
}

TEST_F(InspectorRowsTest, aVideoFileOnAnAudioTrackIsSound)
{
    const MediaAsset movie = loaded(QStringLiteral("landscape.mp4"));
    // The same kind of file as on a video track, placed where only its sound counts. The kind word
    // still describes the file; symbol, titles and notes go by the track.
    openSelected(make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(movie.id, 0, 2)}),
                 {movie});
    const MediaRows shown = rows();
    EXPECT_EQ(shown.kindWord, QStringLiteral("Video"));
    EXPECT_EQ(shown.posterSymbol, QStringLiteral("waveform"));
    EXPECT_FALSE(shown.wantsPicture);
    EXPECT_TRUE(shown.badge);
    EXPECT_FALSE(shown.showsPlacement);
    // The file is loaded and has a picture size, but the row is left out because no picture is
    // shown.
    EXPECT_FALSE(labels(shown.details).contains(QStringLiteral("Size")));
    EXPECT_EQ(shown.replaceTitle, QStringLiteral("Replace with audio…"));
    EXPECT_EQ(shown.exportTitle, QStringLiteral("Export this audio…"));
    EXPECT_EQ(shown.exportNote, QStringLiteral("Saves just this clip's sound as an M4A."));
    // The clip plays the whole two-second file.
    EXPECT_FALSE(shown.rangeEditEnabled);
    EXPECT_EQ(shown.rangeNote, QStringLiteral("The piece already uses the whole file."));
}

TEST_F(InspectorRowsTest, aPhotoPlaysOfAMinuteWithoutARange)
{
    // The photo's own length is 0, and the rows give it a minute instead.
    const MediaAsset photo = make::asset(MediaKind::image, 0, QStringLiteral("photo"));
    openSelected(make::track(TrackKind::video, {make::clip(photo.id, 0, 5)}), {photo});
    const MediaRows shown = rows();
    EXPECT_EQ(value(shown.details, "File length"), QStringLiteral("1:00.00"));
    // Against a length of a minute the range drops its hundredths, while the detail row above
    // keeps them.
    EXPECT_EQ(value(shown.range, "Plays"), QStringLiteral("0:00 – 0:05"));
    EXPECT_EQ(value(shown.range, "Of"), QStringLiteral("1:00"));
    // A still has no piece to choose, so the control is absent and not merely disabled.
    EXPECT_FALSE(shown.offersRangeEdit);
    EXPECT_EQ(shown.kindWord, QStringLiteral("Image"));
}

TEST_F(InspectorRowsTest, missingOrUnloadedMediaDropsRows)
{
    // An asset the project does not know: "Clip", no kind word, no file rows; the range ends at
    // the clip's own end.
    openSelected(make::track(TrackKind::video, {make::sourceClip(1, 0.5, 3)}));
    // The clip names an asset that neither the project nor the store has, so only what the clip
    // and its track know is left.
    MediaRows shown = rows();
    EXPECT_EQ(shown.title, QStringLiteral("Clip"));
    EXPECT_FALSE(shown.kindWord);
    EXPECT_EQ(labels(shown.details), QStringList({"Duration", "Timeline", "Source in / out", "Track"}));
    EXPECT_EQ(value(shown.range, "Of"), QStringLiteral("0:03.00"));
    EXPECT_FALSE(shown.badge);

    // Known but not loaded: no "Size" and, on a video track, no badge.
    const MediaAsset movie = make::asset(MediaKind::video, 90, QStringLiteral("long"));
    // Opening a second project replaces the first one and its selection, so `rows` now describes
    // this clip.
    openSelected(make::track(TrackKind::video, {make::clip(movie.id, 0, 10)}), {movie});
    shown = rows();
    EXPECT_FALSE(labels(shown.details).contains(QStringLiteral("Size")));
    EXPECT_TRUE(labels(shown.details).contains(QStringLiteral("File")));
    EXPECT_FALSE(shown.badge);
    // A file of 90 s shows its range without hundredths.
    EXPECT_EQ(value(shown.range, "Of"), QStringLiteral("1:30"));
}

TEST_F(InspectorRowsTest, aSilentVideoHasNoBadge)
{
    const MediaAsset movie = loaded(QStringLiteral("silent.mp4"));
    openSelected(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)}), {movie});
    // The file is loaded here, so the badge is missing because there is no sound and not because
    // the sound is unknown.
    EXPECT_FALSE(rows().badge);
}

TEST_F(InspectorRowsTest, theBadgeFollowsLevelAndMute)
{
    // The symbol changes at half volume: 0.49 has one wave, 0.5 has two. 0.004 rounds to 0% and
    // gets the slashed speaker, so symbol and text agree. Muting wins over the volume and replaces
    // the percentage with a word.
    const struct
    {
        float volume;
        bool muted;
        const char *symbol;
        const char *text;
    } cases[] = {
        {0.004f, false, "speaker.slash.fill", "0%"},  {0.49f, false, "speaker.wave.1.fill", "49%"},
        {0.5f, false, "speaker.wave.2.fill", "50%"},  {0.29f, false, "speaker.wave.1.fill", "29%"},
        {1.5f, false, "speaker.wave.2.fill", "150%"}, {1, true, "speaker.slash.fill", "Muted"},
        {0, true, "speaker.slash.fill", "Muted"},
    };
    for (const auto &row : cases) {
        Clip clip = make::clip(0, 2);
        clip.volume = row.volume;
        Track track = make::track(TrackKind::audio, {clip});
        track.isMuted = row.muted;
        // No loaded asset is passed. On an audio track the badge appears even so, unlike on a
        // video track, where it waits for the file.
        const std::optional<LevelBadge> badge = levelBadge(clip, track, nullptr);
        ASSERT_TRUE(badge) << row.volume;
        EXPECT_EQ(badge->symbol, QLatin1String(row.symbol)) << row.volume;
        EXPECT_EQ(badge->text, QLatin1String(row.text)) << row.volume;
    }
}

TEST_F(InspectorRowsTest, rangeEditNeedsSlackOfAtLeastAFiftiethAndAnUnlockedTrack)
{
    const MediaAsset movie = make::asset(MediaKind::video, 10, QStringLiteral("ten"));
    // Slack is the file's length less the length played. Of ten seconds, 9.96 leaves 0.04, which
    // is too little, and 9.95 leaves 0.05, which is enough. The locked row has 5 s to spare, so
    // only the lock can be what disables it.
    const struct
    {
        double in, out;
        bool locked;
        bool enabled;
    } cases[] = {{0, 9.96, false, false},
                 {0, 9.95, false, true},
                 {0, 10, false, false},
                 {0, 5, true, false},
                 // A source end before its start measures no length: the slack is the whole file.
                 {5, 4, false, true}};
    for (const auto &row : cases) {
        Track track = make::track(TrackKind::video, {make::sourceClip(movie.id, 0, row.in, row.out)});
        track.isLocked = row.locked;
        openSelected(track, {movie});
        const MediaRows shown = rows();
        EXPECT_EQ(shown.rangeEditEnabled, row.enabled) << row.out;
        // The note is about the lock alone. A clip without slack is disabled too but gets no lock
        // note.
        EXPECT_EQ(shown.lockNote.has_value(), row.locked);
    }
}

TEST_F(InspectorRowsTest, aLockedTrackNamesItself)
{
    // The clip has no media, so the sentence depends on nothing but the track and its name.
    openSelected(make::locked(make::track(TrackKind::video, QStringLiteral("B-roll"), {make::clip(0, 2)})));
    EXPECT_EQ(rows().lockNote, QStringLiteral("B-roll is locked. Unlock it to edit this clip."));
}

TEST_F(InspectorRowsTest, levelNotesFollowTheTrackAndTheSound)
{
    const MediaAsset withSound = loaded(QStringLiteral("landscape.mp4"));
    const MediaAsset silent = loaded(QStringLiteral("silent.mp4"));
    // The timeline note needs sound, and detaching needs sound on a video track. On the audio
    // track a level of 80% is mentioned, but once the track is muted that note gives way to the
    // muted one, since the level no longer matters.
    const struct
    {
        TrackKind kind;
        QUuid asset;
        float trackVolume;
        bool muted;
        bool timelineNote;
        bool detach;
        std::optional<QString> trackNote;
    } cases[] = {
        {TrackKind::video, withSound.id, 1, false, true, true, {}},
        {TrackKind::video, silent.id, 1, false, false, false, {}},
        {TrackKind::audio, withSound.id, 0.8f, false, true, false,
         QStringLiteral("Track level 80% applies on top.")},
        {TrackKind::audio, withSound.id, 0.8f, true, true, false, QStringLiteral("Music is muted.")},
    };
    for (const auto &row : cases) {
        Track track = make::track(row.kind, QStringLiteral("Music"), {make::clip(row.asset, 0, 2)});
        track.volume = row.trackVolume;
        track.isMuted = row.muted;
        openSelected(track, {withSound, silent});
        // The track is the same value that was just opened, so the clip taken from the state and
        // the track passed beside it belong together.
        const LevelRows level = levelRows(*state.selectedClip(), track, selectedClipHasAudio(state));
        EXPECT_EQ(level.timelineNote, row.timelineNote);
        EXPECT_EQ(level.detachAudio, row.detach);
        EXPECT_EQ(level.trackNote, row.trackNote);
    }
}

TEST_F(InspectorRowsTest, slotsOfBothKinds)
{
    // Start 2 and length 3, so the timeline row runs to 0:05. The rows are made straight from the
    // clip and a track, without opening a project.
    Clip slot = make::placeholder(2, 3);
    const SlotRows video = slotRows(slot, make::magnetic(make::track(TrackKind::video, {slot})));
    EXPECT_EQ(video.kindWord, QStringLiteral("Video slot"));
    // The video slot is drawn upright, close to 9:16, and the audio slot below lies on its side.
    EXPECT_EQ(video.drawing, QSize(96, 170));
    EXPECT_EQ(video.replaceTitle, QStringLiteral("Replace with video or photo…"));
    EXPECT_TRUE(video.note.endsWith(QStringLiteral("plays as a black plate with the name.")));
    EXPECT_EQ(video.details.at(0).value, QStringLiteral("0:03.00"));
    EXPECT_EQ(video.details.at(1).value, QStringLiteral("0:02.00 – 0:05.00"));
    EXPECT_EQ(video.details.at(2).value, QStringLiteral("Magnetic"));

    // The same clip on an audio track: the track's kind, not the slot, decides the words, the
    // drawing and the note.
    const SlotRows audio
        = slotRows(slot, make::locked(make::track(TrackKind::audio, QStringLiteral("VO"), {slot})));
    EXPECT_EQ(audio.kindWord, QStringLiteral("Audio slot"));
    EXPECT_EQ(audio.drawing, QSize(140, 96));
    EXPECT_EQ(audio.replaceTitle, QStringLiteral("Replace with audio…"));
    EXPECT_TRUE(audio.note.endsWith(QStringLiteral("is silent.")));
    EXPECT_EQ(audio.lockNote, QStringLiteral("VO is locked. Unlock it to edit this slot."));
}

TEST_F(InspectorRowsTest, aSlotNameWinsOverAText)
{
    Clip both = make::text(0, 2, QStringLiteral("Hello"));
    EXPECT_EQ(inspectorBranch(both), InspectorBranch::text);
    // The clip now has both a text and a slot name, so the result shows which one is asked about
    // first. A clip with neither counts as media.
    both.placeholderName = QStringLiteral("Slot");
    EXPECT_EQ(inspectorBranch(both), InspectorBranch::slot);
    EXPECT_EQ(inspectorBranch(make::clip(0, 1)), InspectorBranch::media);
}

TEST_F(InspectorRowsTest, aSelectionOfADeletedClipInspectsNothing)
{
    openSelected(make::track(TrackKind::video, {make::clip(0, 2)}));
    // The selection is just an id and may name a clip that is no longer there. The lookup then
    // gives nothing, and not the clip that was selected before.
    state.selection.set(QUuid::createUuid());
    EXPECT_FALSE(inspectedClip(state));
}

} // namespace
