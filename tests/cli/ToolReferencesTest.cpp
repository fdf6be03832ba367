// Short references to tracks, clips, caption bars and media over a project committed to a real
// editor state: the order in which the forms shadow each other, identifier prefixes, and the
// messages that quote the reference and list what exists.
#include "app/Session.h"
#include "cli/RefusalSentence.h"
#include "cli/Toolbox.h"
#include "editor/commands/TrackCommands.h"
#include "fixtures/EditorFixture.h"

namespace {

// An identifier whose text begins with `prefix` (eight hexadecimal digits) and ends with `tail`.
QUuid id(const char *prefix, int tail = 1)
{
    // The tail is padded with zeros to twelve decimal digits, the length of a UUID's last group: 1
    // becomes 000000000001. A prefix that is not exactly eight hexadecimal digits makes the text
    // malformed, and QUuid would then return the null identifier without any error.
    return QUuid(QStringLiteral("%1-0000-4000-8000-%2")
                     .arg(QLatin1String(prefix))
                     .arg(tail, 12, 10, QLatin1Char('0')));
}

// Takes the track by value and returns the changed copy, so it can wrap a builder call in place.
// The clips below use make::withID instead, which takes a finished identifier rather than a
// prefix.
Track withID(const char *prefix, Track track)
{
    track.id = id(prefix);
    return track;
}

// Fixed identifiers let a row name a bar by prefix, which a random one would not allow.
CaptionBar barWithID(const char *prefix, CaptionBar bar)
{
    bar.id = id(prefix);
    return bar;
}

// The display name and the path are given separately so that they can disagree, which lets a row
// show which of the two was matched.
MediaAsset asset(const char *prefix, const QString &name, const QString &path)
{
    MediaAsset made = make::asset(MediaKind::video, 10, name);
    made.id = id(prefix);
    made.url = QUrl::fromLocalFile(path);
    return made;
}

// The tail of the "No track" refusals, in project order. Numbers run separately for each kind, so
// the two video tracks are v1 and v2 although they stand fifth and sixth. It has to change
// together with the tracks made in SetUp.
const QString kTracks = QStringLiteral(
    "Tracks: s1 Subtitles, t1 v2, t2 3f2a, t3 Intro: Part, v1 Video 1, v2 Overlay, a1 Audio 1.");

struct ToolReferences : EditorTestOf<Session>
{
    // A text track named like a short reference, another named like an identifier prefix, a name
    // with a colon, two video tracks whose identifiers share their first five digits.
    void SetUp() override
    {
        // The order is relied on by index further down: 4 is Video 1 and 5 is Overlay. The
        // identifiers are chosen to collide: 3f2a9 starts both video tracks, c1 starts three clips
        // and c2 one, and the two bars differ only in their eighth digit.
        Project project = make::project({
            withID("5b000000",
                   make::subtitles(QStringLiteral("Subtitles"),
                                   {barWithID("b0000001", make::bar(0, 1, QStringLiteral("one"))),
                                    barWithID("b0000002", make::bar(1, 2, QStringLiteral("two")))})),
            withID("70000001", make::track(TrackKind::text, QStringLiteral("v2"))),
            withID("70000002", make::track(TrackKind::text, QStringLiteral("3f2a"))),
            withID("70000003",
                   make::track(TrackKind::text, QStringLiteral("Intro: Part"),
                               {make::withID(id("c3000001"), make::text(0, 2, QStringLiteral("Hi")))})),
            withID("3f2a9c01",
                   make::track(TrackKind::video, QStringLiteral("Video 1"),
                               {make::withID(id("c1000001"), make::clip(0, 1)),
                                make::withID(id("c1000002"), make::clip(1, 1)),
                                make::withID(id("c1000003"), make::clip(2, 1))})),
            withID("3f2a9c02",
                   make::track(TrackKind::video, QStringLiteral("Overlay"),
                               {make::withID(id("c2000001"), make::clip(0, 1))})),
            withID("a0d10001", make::track(TrackKind::audio, QStringLiteral("Audio 1"))),
        });
        open(project);
    }

    // Gives the name of the track found, or the refusal, so one expected column serves both; the
    // helpers for clips, bars and assets do the same.
    QString trackNamed(const QString &reference)
    {
        const Result<Track> track = Toolbox::resolveTrack(state, reference);
        return track ? track->name : track.error().message;
    }

    // "<track name> <clip id prefix>", or the message.
    QString clipAt(const QString &reference)
    {
        const Result<Toolbox::ClipRef> found = Toolbox::resolveClip(state, reference);
        if (!found)
            return found.error().message;
        // Without braces the first eight characters are exactly the prefix given in SetUp; with
        // them the text would begin with a brace and lose a digit.
        return found->track.name + QLatin1Char(' ') + found->clip.id.toString(QUuid::WithoutBraces).left(8);
    }

    // Shows the bar's text rather than its identifier, as the two bars are told apart by "one" and
    // "two".
    QString barAt(const QString &reference)
    {
        const Result<Toolbox::BarRef> found = Toolbox::resolveBar(state, reference);
        if (!found)
            return found.error().message;
        return found->track.name + QLatin1Char(' ') + found->bar.text;
    }

    // Returns the display name as stored, so a row such as "ZEBRA" giving "Zebra" also shows that
    // case was ignored.
    QString assetNamed(const QString &reference)
    {
        const Result<MediaAsset> found = Toolbox::resolveAsset(state, reference);
        return found ? found->displayName : found.error().message;
    }
};

struct ReferenceRow
{
    const char *reference;
    QString expected;
};

TEST_F(ToolReferences, labelsCountTracksPerKindFromTheTop)
{
    // Drops the eight characters of "Tracks: " and the closing full stop, because the list
    // function gives just the entries.
    EXPECT_EQ(Toolbox::trackList(state), kTracks.mid(8).chopped(1));
    EXPECT_EQ(trackLabel(state.project(), trackAt(5)), QStringLiteral("v2"));
    // This track was never put in the project, yet it gets the label a1, which Audio 1 already
    // has. A label therefore does not prove that a track belongs to the project.
    EXPECT_EQ(trackLabel(state.project(), make::track(TrackKind::audio)), QStringLiteral("a1"));
}

TEST_F(ToolReferences, tracksResolveByShortReferenceThenNameThenIdentifierPrefix)
{
    // An identifier prefix needs four characters: "a0d1" finds Audio 1, while "a0d" is treated as
    // unknown. "3F2A9" fits both video tracks and is refused as ambiguous, but the shorter "3f2a"
    // is not, because a track has that very name and names are tried first.
    const ReferenceRow rows[] = {
        {"v1", "Video 1"},
        {" V2\u00A0", "Overlay"},
        // A short reference shadows a track named like one, and a name an identifier prefix.
        {"t1", "v2"},
        {"3f2a", "3f2a"},
        {"OVERLAY", "Overlay"},
        {"intro: part", "Intro: Part"},
        {"3f2a9c02", "Overlay"},
        {"3F2A9C01-0000", "Video 1"},
        {"a0d1", "Audio 1"},
        {"3F2A9", "3F2A9 matches several tracks; use a longer id."},
        {"a0d", "No track a0d. " + kTracks},
        {"x9", "No track x9. " + kTracks},
        {"", "No track . " + kTracks},
    };
    for (const ReferenceRow &row : rows)
        EXPECT_EQ(trackNamed(QString::fromUtf8(row.reference)), row.expected) << row.reference;
}

TEST_F(ToolReferences, clipsResolveByPositionOrUniqueIdentifierPrefix)
{
    // Positions count from 1. Zero, a negative, nothing, a word, and a number too large for 64
    // bits all end in the same out-of-range sentence, which quotes the whole reference as typed.
    // When the track part itself fails, it is quoted in lower case: "X9:2" gives "No track x9".
    // Without a colon the text is an identifier prefix, where "c10" is too short and "C100" fits
    // three clips.
    const ReferenceRow rows[] = {
        {"v1:1", "Video 1 c1000001"},
        {"V1:2", "Video 1 c1000002"},
        {" v1:+3 ", "Video 1 c1000003"},
        {"overlay:1", "Overlay c2000001"},
        {"t3:1", "Intro: Part c3000001"},
        {"C1000002", "Video 1 c1000002"},
        {"c200", "Overlay c2000001"},
        {"v1:0", "v1 (Video 1) has 3 clips; v1:0 is out of range."},
        {"v1:-1", "v1 (Video 1) has 3 clips; v1:-1 is out of range."},
        {"v1:", "v1 (Video 1) has 3 clips; v1: is out of range."},
        {"V1:x", "v1 (Video 1) has 3 clips; V1:x is out of range."},
        {"v1:99", "v1 (Video 1) has 3 clips; v1:99 is out of range."},
        {"v1:1:2", "v1 (Video 1) has 3 clips; v1:1:2 is out of range."},
        {"v1:99999999999999999999", "v1 (Video 1) has 3 clips; v1:99999999999999999999 is out of range."},
        {"v2:2", "v2 (Overlay) has 1 clip; v2:2 is out of range."},
        {"a1:1", "a1 (Audio 1) has 0 clips; a1:1 is out of range."},
        {"X9:2", "No track x9. " + kTracks},
        // The first colon ends the track part, so a name with a colon is reached by its reference.
        {"Intro: Part:1", "No track intro. " + kTracks},
        {"3F2A9:1", "3f2a9 matches several tracks; use a longer id."},
        {"s1:1", "Subtitles holds subtitle bars, not clips; use s-refs with the caption tools."},
        {"c10", "Clip refs look like v1:2 or an 8-character id, not c10."},
        {"C100", "C100 matches several clips; use a longer id."},
        {"dead", "No clip dead. Read `timeline` for the current refs."},
    };
    for (const ReferenceRow &row : rows)
        EXPECT_EQ(clipAt(QString::fromUtf8(row.reference)), row.expected) << row.reference;
}

TEST_F(ToolReferences, barsResolveOnSubtitlesTracksOnly)
{
    // Bars follow the rules for clips, with a colon for a position and at least four characters
    // for an identifier. The kind of track is checked before the position: v1:2 exists as a clip,
    // but is refused because Video 1 holds no bars.
    const ReferenceRow rows[] = {
        {"s1:1", "Subtitles one"},
        {"S1:2", "Subtitles two"},
        {"subtitles:2", "Subtitles two"},
        {"b0000002", "Subtitles two"},
        {"s1:3", "s1 has 2 bars; s1:3 is out of range."},
        {"s1:0", "s1 has 2 bars; s1:0 is out of range."},
        {"v1:2", "Video 1 is not a subtitles track."},
        {"t1:1", "v2 is not a subtitles track."},
        {"b00", "Bar refs look like s1:3 or an 8-character id, not b00."},
        {"B000", "B000 matches several bars; use a longer id."},
        // Clips are not bars, whatever their identifier.
        {"c1000001", "No subtitle bar c1000001."},
    };
    for (const ReferenceRow &row : rows)
        EXPECT_EQ(barAt(QString::fromUtf8(row.reference)), row.expected) << row.reference;
}

TEST_F(ToolReferences, assetsResolveByNameThenLocationThenPrefixInCodePointOrder)
{
    // Edits a copy; the references are resolved against the editor state, so the new assets cannot
    // be found until the commit below.
    Project project = state.project();
    for (const MediaAsset &made : {
             asset("aaaa0001", QStringLiteral("Zebra"), QStringLiteral("/media/zebra-take2.mov")),
             asset("aaaa0002", QStringLiteral("apple"), QStringLiteral("/media/apple.mov")),
             asset("aaaa0003", QStringLiteral("clip.mov"), QStringLiteral("/media/first.mov")),
             asset("aaaa0004", QStringLiteral("Other"), QStringLiteral("/media/clip.mov")),
             // Composed, "é" comes after "f"; decomposed, it would come before.
             asset("bbbb0001", QStringLiteral("e\u0301clair"), QStringLiteral("/media/eclair.mov")),
             asset("bbbb0002", QStringLiteral("fig"), QStringLiteral("/media/fig.mov")),
             // U+FF21 comes before U+1D49C, though its UTF-16 unit is the larger.
             asset("cccc0001", QStringLiteral("\U0001D49C"), QStringLiteral("/media/script.mov")),
             asset("cccc0002", QStringLiteral("\uFF21"), QStringLiteral("/media/wide.mov")),
         })
        project.assets.insert(made.id, made);
    commit(project);
    // Sorted by code point, not in the order inserted and not alphabetically: capitals come before
    // small letters, so Zebra stands before apple. The accented name is sorted in its composed
    // form but printed in the decomposed form it was stored with.
    const QString assets
        = QStringLiteral("Assets: Other, Zebra, apple, clip.mov, fig, e\u0301clair, \uFF21, \U0001D49C.");
    // A file name matches in any case, but a full path must match exactly, so "ZEBRA-TAKE2.MOV" is
    // found and "/MEDIA/zebra-take2.mov" is not. "aaaa" starts four identifiers, and unlike tracks
    // and clips it is reported as not found rather than as ambiguous.
    const ReferenceRow rows[] = {
        {"ZEBRA", "Zebra"},
        {" apple\t", "apple"},
        // A display name is tried on every asset before any file name.
        {"clip.mov", "clip.mov"},
        {"/media/zebra-take2.mov", "Zebra"},
        {"ZEBRA-TAKE2.MOV", "Zebra"},
        {"/media/clip.mov", "Other"},
        {"aaaa0003", "clip.mov"},
        {"BBBB0002-0000", "fig"},
        {"/MEDIA/zebra-take2.mov", "No asset /MEDIA/zebra-take2.mov. " + assets},
        {"aaaa", "No asset aaaa. " + assets},
        {"bbb", "No asset bbb. " + assets},
    };
    for (const ReferenceRow &row : rows)
        EXPECT_EQ(assetNamed(QString::fromUtf8(row.reference)), row.expected) << row.reference;
}

// SetUp adds no assets, so this runs on its project as it stands. The list is then replaced by
// advice naming the two ways to bring in a file.
TEST_F(ToolReferences, aProjectWithoutAssetsSaysHowToGetOne)
{
    EXPECT_EQ(
        assetNamed(QStringLiteral("intro.mov")),
        QStringLiteral("No asset intro.mov. Assets: none; import one with media_import or give clip_add a "
                       "path."));
}

TEST_F(ToolReferences, aLockedTrackRefusesEditsAndNamesTheWayOut)
{
    Project project = state.project();
    // Index 4 is Video 1 in the order made by SetUp, hence the name and the label v1 in the
    // sentence below.
    project.tracks[4].isLocked = true;
    commit(project);
    // The track is fetched after the commit, so it carries the lock; one fetched earlier would be
    // a copy from before it.
    const Result<void> locked = requireUnlocked(state.project(), trackAt(4));
    ASSERT_FALSE(locked);
    EXPECT_EQ(commandLineSentence(locked.error()),
              QStringLiteral("Video 1 (v1) is locked. Unlock it with track_set first."));
    // The lock holds for one track: Overlay, next to it, can still be edited.
    EXPECT_TRUE(requireUnlocked(state.project(), trackAt(5)));
}

TEST_F(ToolReferences, referencesFollowTheProjectAsItIsAtTheCall)
{
    Project project = state.project();
    // Moves Overlay from index 5 to 4, above Video 1, so the two swap labels.
    project.moveTrack(project.tracks[5].id, -1);
    commit(project);
    EXPECT_EQ(trackNamed(QStringLiteral("v1")), QStringLiteral("Overlay"));
    // The old v1:3 is now reached as v2:3 and is still the same clip c1000003: positions follow
    // the order of the tracks, while identifiers stay put.
    EXPECT_EQ(clipAt(QStringLiteral("v2:3")), QStringLiteral("Video 1 c1000003"));
}

} // namespace
