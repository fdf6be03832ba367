// The cloned project's pieces: the name made from a reel's title, the half-transparent reference
// track at the top and the reel's sound on the first audio track.
#include "fixtures/Builders.h"
#include "templates/ReelCloner.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each row goes through suggestedName and is compared with the exact name expected, so spacing
// counts too: taking out the flag and the hash in the Lisbon row leaves two spaces, while those at
// the ends are trimmed. The heart and the keycap stay, and a removed family leaves its joiner
// behind.
TEST(ReelClonerName, TheFirstLineWithoutHashesAndPictographsAtMostFortyCharacters)
{
    const QString sixty = u"Morning routine of a very busy dog walker in the city of Lisbon"_s;
    // The limit of 40 counts whole characters, so an e with its combining accent is one: 2 + 39
    // makes 41, cut to 2 + 38. A longer name goes back to the last word end if that is not too
    // early: "dog" ends at 34 and "an" at 23, but "then" ends at 15, so that name is cut inside
    // its word at 40.
    const struct
    {
        // A missing title, an empty one and one with nothing left after the stripping all give
        // "Cloned Reel".
        std::optional<QString> title;
        QString name;
    } cases[] = {
        {std::nullopt, u"Cloned Reel"_s},
        {u""_s, u"Cloned Reel"_s},
        {u"\n\r\n \u2028"_s, u"Cloned Reel"_s},
        {u"😀🔥 # #"_s, u"Cloned Reel"_s},
        {u"Day 1 in Lisbon 🇵🇹 #travel\nmore lines\nhere"_s, u"Day 1 in Lisbon  travel"_s},
        {u"\n\n  \tLove it \u2764\uFE0F  \n"_s, u"Love it \u2764\uFE0F"_s},
        {u"Keycap 1\uFE0F\u20E3 and family 👨\u200D👩"_s, u"Keycap 1\uFE0F\u20E3 and family \u200D"_s},
        {sixty, u"Morning routine of a very busy dog"_s},
        {QString(60, u'x'), QString(40, u'x')},
        {u"Tiny first word then an enormouslylongword"_s, u"Tiny first word then an"_s},
        {u"Tiny words then enormouslylongwordthatgoesonandon"_s,
         u"Tiny words then enormouslylongwordthatgo"_s},
        {QString(40, u'y'), QString(40, u'y')},
        {u"é"_s.repeated(2) + u"e\u0301"_s.repeated(39), u"é"_s.repeated(2) + u"e\u0301"_s.repeated(38)},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ReelCloner::suggestedName(row.title), row.name)
            << row.title.value_or(u"none"_s).toStdString();
}

// Every call makes a new id, so a clip whose assetID matches can only have come from this very
// asset.
MediaAsset asset(MediaKind kind, double duration)
{
    MediaAsset made;
    made.id = QUuid::createUuid();
    made.url = QUrl::fromLocalFile(u"/reels/reference.mp4"_s);
    made.kind = kind;
    made.duration = duration;
    return made;
}

TEST(ReelClonerTracks, TheReferenceIsAFreeHalfTransparentTrackAtTheTopHoldingTheWholeVideo)
{
    for (const bool muted : {false, true}) {
        Project project = make::project({make::track(TrackKind::text), make::track(TrackKind::video)});
        const MediaAsset video = asset(MediaKind::video, 12.5);
        ReelCloner::addReference(video, project, muted);
        ASSERT_EQ(project.tracks.size(), 3);
        const Track &top = project.tracks.first();
        EXPECT_EQ(top.kind, TrackKind::video);
        EXPECT_EQ(top.name, u"Reference"_s);
        EXPECT_FALSE(top.isMagnetic);
        EXPECT_EQ(top.opacity, 0.5);
        // The halves sit on the track alone; the clip below keeps volume 1 and a default
        // transform, so nothing is halved twice.
        EXPECT_EQ(top.volume, 0.5f);
        EXPECT_EQ(top.isMuted, muted);
        EXPECT_FALSE(top.isSolo || top.isLocked || top.isHidden);
        ASSERT_EQ(top.clips.size(), 1);
        const Clip &clip = top.clips.first();
        EXPECT_EQ(clip.assetID, video.id);
        EXPECT_EQ(clip.timelineStart, 0);
        EXPECT_EQ(clip.sourceStart, 0);
        EXPECT_EQ(clip.sourceEnd, 12.5);
        EXPECT_EQ(clip.volume, 1.0f);
        EXPECT_EQ(clip.transform, ClipTransform {});
        EXPECT_FALSE(clip.placeholderName || clip.text);
        // The clip holds only the id, so the asset has to be in the project's table under it.
        EXPECT_EQ(project.assets.value(video.id), video);
    }
}

TEST(ReelClonerTracks, TheSoundGoesOnTheFirstAudioTrackBehindWhatStartsThere)
{
    Project bare = make::project({make::track(TrackKind::video)});
    const MediaAsset sound = asset(MediaKind::audio, 8);
    ReelCloner::addSoundtrack(sound, bare);
    ASSERT_EQ(bare.audioTracks().size(), 1);
    EXPECT_EQ(bare.audioTracks().first().name, u"Audio 1"_s);
    ASSERT_EQ(bare.audioTracks().first().clips.size(), 1);
    EXPECT_EQ(bare.audioTracks().first().clips.first().sourceEnd, 8);

    // The placeholder fills 0 to 30 of the first track, so the sound starts at 30, although the
    // second track is free from 0.
    Project slotted = make::project({make::track(TrackKind::audio, u"Music"_s, {make::placeholder(0, 30)}),
                                     make::track(TrackKind::audio, u"Second"_s)});
    ReelCloner::addSoundtrack(sound, slotted);
    const ClipList clips = slotted.audioTracks().first().clips;
    ASSERT_EQ(clips.size(), 2);
    EXPECT_EQ(clips.last().assetID, sound.id);
    EXPECT_EQ(clips.last().timelineStart, 30);
    EXPECT_TRUE(slotted.audioTracks().last().clips.isEmpty());

    // A duration of 0 would give an empty clip; the source end becomes 60 instead.
    Project still;
    ReelCloner::addSoundtrack(asset(MediaKind::image, 0), still);
    EXPECT_EQ(still.audioTracks().first().clips.first().sourceEnd, 60);
}

} // namespace
