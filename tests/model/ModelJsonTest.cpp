/*
 * Checks how projects, tracks and clips pass between the model and JSON. decodeJson turns a tree
 * into a model or into an error that names the path of the broken value, toJson goes the other
 * way, and writeJson and parseJson carry the tree to text and back. The helpers nest a small clip
 * in a track and a track in a project, so a test can change one member and leave the rest
 * readable. Reading fills in absent optional members, but one broken value fails the whole read.
 */
#include "JsonEdits.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/project/Project.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Object = JSONValue::Object;

// This id is in upper case and the next in lower case. Both are read, and ids are written in upper
// case, so the clip's id comes back changed in form but not in value.
const char *kTrackId = "5C1D2A4E-9A55-4C53-8B7B-0123456789AB";
const char *kClipId = "0b9f3c2e-1111-4a2b-9c3d-abcdefabcdef";

Object minimalClip()
{
    // The optional members are left out, so the tests see their defaults. assetID just borrows the
    // track's id: a clip decoded by itself has no assets to look it up in.
    return {
        {"id", kClipId}, {"assetID", kTrackId}, {"timelineStart", 1}, {"sourceStart", 0}, {"sourceEnd", 2.5}};
}

Object minimalTrack()
{
    return {{"id", kTrackId}, {"kind", "video"}, {"name", "Video 1"}, {"isMagnetic", true}};
}

Object trackWith(const Object &clip)
{
    // A broken clip passed in here shows up in errors under tracks[0].clips[0] once the track is
    // put in a project.
    return with(minimalTrack(), "clips", JSONValue::array({clip}));
}

Object projectWith(const Object &track)
{
    return {{"assets", Object()}, {"tracks", JSONValue::array({track})}, {"aspect", "portrait"}};
}

Object minimalProject()
{
    return projectWith(minimalTrack());
}

TEST(ModelJson, TrackDefaultsAndWritesEveryKeyButSubtitles)
{
    const Result<Track> track = decodeJson<Track>(minimalTrack());
    ASSERT_TRUE(track.ok()) << track.error().message.toStdString();
    EXPECT_FALSE(track->isMuted || track->isSolo || track->ducks || track->isLocked || track->isHidden);
    EXPECT_EQ(track->volume, 1.0f);
    EXPECT_EQ(track->opacity, 1.0);
    EXPECT_TRUE(track->clips.isEmpty());
    EXPECT_FALSE(track->subtitles);
    // QUuid prints lower-case digits, so the text is raised to upper case before it is compared.
    EXPECT_EQ(track->id.toString(QUuid::WithoutBraces).toUpper(), QLatin1String(kTrackId));

    const JSONValue written = toJson(*track);
    // Members that were absent from the input are written too, with their defaults. Only subtitles
    // stays out while it has no value.
    for (const char *key : {"id", "kind", "name", "isMagnetic", "isMuted", "isSolo", "volume", "ducks",
                            "clips", "isLocked", "isHidden", "opacity"})
        EXPECT_TRUE(written.members()->contains(key)) << key;
    EXPECT_FALSE(written.members()->contains("subtitles"));
    EXPECT_EQ(written["id"], JSONValue(kTrackId));
}

TEST(ModelJson, ClipDefaultsAndOptionalKeys)
{
    // An explicit null in an optional member reads like an absent one, and a key the model does
    // not know is passed over rather than refused.
    const Object input
        = with(with(minimalClip(), "placeholderNote", nullptr), "unknownKey", JSONValue::array({1, 2, 3}));
    const Result<Clip> clip = decodeJson<Clip>(input);
    ASSERT_TRUE(clip.ok()) << clip.error().message.toStdString();
    EXPECT_EQ(clip->volume, 1.0f);
    EXPECT_TRUE(clip->transform.isIdentity());
    EXPECT_FALSE(clip->placeholderName || clip->placeholderNote || clip->text);

    const JSONValue written = toJson(*clip);
    const Object &members = *written.members();
    EXPECT_FALSE(members.contains("placeholderName") || members.contains("placeholderNote")
                 || members.contains("text"));
    // An unknown key is not kept, so reading a clip and writing it again loses it.
    EXPECT_FALSE(members.contains("unknownKey"));
    EXPECT_EQ(written["id"], JSONValue("0B9F3C2E-1111-4A2B-9C3D-ABCDEFABCDEF"));
    // Even an identity transform is written in full, with its seven members.
    EXPECT_EQ(written["transform"].members()->size(), 7);
}

TEST(ModelJson, ThirtyTwoBitFieldsKeepTheirShortForm)
{
    Clip clip = *decodeJson<Clip>(minimalClip());
    clip.volume = 0.8f;
    Track track = *decodeJson<Track>(minimalTrack());
    track.volume = 0.3f;
    track.clips = {clip};
    const std::string text = *writeJson(toJson(track));
    // The closing brace is part of the search: keys are sorted and "volume" comes last in both
    // objects, so a longer form such as 0.800000011920929 would not match.
    EXPECT_NE(text.find("\"volume\":0.8}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"volume\":0.3}"), std::string::npos) << text;
    EXPECT_EQ(decodeJson<Track>(*parseJson(text)).value(), track);
}

TEST(ModelJson, WholeReadFailsOnABrokenValue)
{
    // Typed reading is stricter than the loose readings of JSONValue: the text "1" is no number
    // here and the number 1 is no boolean. Kinds match by exact letter case, so "Video" is
    // unknown. A required member that is null counts as missing. 1e300 is refused because a 32-bit
    // float ends near 3.4e38. An error at the root has no path, so it speaks of "the data".
    const struct
    {
        const char *name;
        JSONValue project;
        const char *message;
    } cases[] = {
        {"missing sourceEnd", projectWith(trackWith(without(minimalClip(), "sourceEnd"))),
         "The value at tracks[0].clips[0].sourceEnd is missing."},
        {"unknown kind", projectWith(with(minimalTrack(), "kind", "Video")),
         "The value at tracks[0].kind is not one of the known values (\"Video\")."},
        {"no aspect", without(minimalProject(), "aspect"), "The value at aspect is missing."},
        {"required null", projectWith(with(minimalTrack(), "name", nullptr)),
         "The value at tracks[0].name is missing."},
        {"braced UUID",
         projectWith(with(minimalTrack(), "id", QStringLiteral("{%1}").arg(QLatin1String(kTrackId)))),
         "The value at tracks[0].id is not a valid UUID."},
        {"UUID without hyphens", projectWith(with(minimalTrack(), "id", "5C1D2A4E9A554C538B7B0123456789AB")),
         "The value at tracks[0].id is not a valid UUID."},
        {"number as text", projectWith(trackWith(with(minimalClip(), "timelineStart", "1"))),
         "The value at tracks[0].clips[0].timelineStart is not a number."},
        {"optional of wrong type", projectWith(with(minimalTrack(), "isMuted", 1)),
         "The value at tracks[0].isMuted is not true or false."},
        {"volume beyond 32 bits", projectWith(with(minimalTrack(), "volume", 1e300)),
         "The value at tracks[0].volume does not fit in a 32-bit number."},
        {"tracks not a list", with(minimalProject(), "tracks", Object()),
         "The value at tracks is not a list."},
        {"asset map malformed", with(minimalProject(), "assets", "none"),
         "The value at assets is not a map of assets."},
        {"not an object", JSONValue::array({}), "The data is not an object."},
    };
    for (const auto &c : cases) {
        const Result<Project> project = decodeJson<Project>(c.project);
        ASSERT_FALSE(project.ok()) << c.name;
        EXPECT_EQ(project.error().message.toStdString(), c.message) << c.name;
    }
}

// A refusal quotes a value or key from the file; one of 100,000 characters shows by its ends.
TEST(ModelJson, AHugeTextIsQuotedByItsEnds)
{
    // The three runs add up to 100,000 characters. The quoted form keeps the first 60 and the last
    // 20 round one ellipsis, and as each run has its own letter, a cut in the wrong place would
    // let a "b" through.
    const QString huge = QString(60, u'a') + QString(99920, u'b') + QString(20, u'c');
    const QString shown = QString(60, u'a') + QStringLiteral("…") + QString(20, u'c');
    const struct
    {
        const char *name;
        JSONValue project;
        QString message;
    } cases[] = {
        {"unknown kind", projectWith(with(minimalTrack(), "kind", huge)),
         QStringLiteral("The value at tracks[0].kind is not one of the known values (\"%1\").").arg(shown)},
        {"asset keyed by no UUID", with(minimalProject(), "assets", Object {{huge, Object()}}),
         QStringLiteral("The value at assets.%1 is not keyed by a valid UUID.").arg(shown)},
    };
    for (const auto &c : cases) {
        const Result<Project> project = decodeJson<Project>(c.project);
        ASSERT_FALSE(project.ok()) << c.name;
        EXPECT_EQ(project.error().message, c.message) << c.name;
    }
}

TEST(ModelJson, AssetsReadFromEitherEmptyFormAndAreWrittenEmpty)
{
    // A map keyed by ids may also come as a flat list of keys and values in turn, so an empty list
    // is an empty map too.
    for (const JSONValue &assets : {JSONValue(Object()), JSONValue::array({})}) {
        const Result<Project> project = decodeJson<Project>(with(minimalProject(), "assets", assets));
        ASSERT_TRUE(project.ok());
        EXPECT_TRUE(project->assets.isEmpty());
    }
    const Object asset = {{"id", kClipId},
                          {"url", "file:///media/a%20b.mov"},
                          {"playbackURL", "file:///media/a%20b.mov"},
                          {"kind", "video"},
                          {"duration", 3},
                          {"displayName", "a b"}};
    const Object keyed = with(minimalProject(), "assets", Object {{kClipId, asset}});
    // The same single asset in the list form: first its key, then its object.
    const Object alternating = with(minimalProject(), "assets", JSONValue::array({kClipId, asset}));
    for (const Object &input : {keyed, alternating}) {
        const Result<Project> project = decodeJson<Project>(input);
        ASSERT_TRUE(project.ok()) << project.error().message.toStdString();
        ASSERT_EQ(project->assets.size(), 1);
        EXPECT_EQ(project->assets.begin()->url.toLocalFile(), QStringLiteral("/media/a b.mov"));
        // A project writes an empty map even while it holds an asset, so its assets do not survive
        // a round trip through toJson. An asset converted by itself is still written, with the %20
        // in its URL kept.
        EXPECT_EQ(toJson(*project)["assets"], JSONValue(Object()));
        EXPECT_EQ(toJson(project->assets.begin().value())["url"], JSONValue("file:///media/a%20b.mov"));
    }
}

TEST(ModelJson, BriefIsWrittenOnlyWhenPresent)
{
    Project project = *decodeJson<Project>(minimalProject());
    EXPECT_FALSE(toJson(project).members()->contains("brief"));
    // A null QString still counts as a brief that is present. It is written as an empty string,
    // not left out, and the project reads back equal.
    project.brief = QString();
    EXPECT_EQ(toJson(project)["brief"], JSONValue(""));
    EXPECT_EQ(decodeJson<Project>(toJson(project)).value(), project);
}

TEST(ModelJson, ANonFiniteNumberIsNeverWritten)
{
    Project project = *decodeJson<Project>(minimalProject());
    Clip clip = *decodeJson<Clip>(minimalClip());
    // The value is set in the model after decoding. toJson still builds a tree from it, and it is
    // writeJson that refuses the whole project because of this one number.
    clip.transform.offsetX = std::numeric_limits<double>::infinity();
    project.tracks[0].clips = {clip};
    EXPECT_FALSE(writeJson(toJson(project), {.pretty = true, .escapeSlashes = true}));
}

TEST(ModelJson, EqualityComparesEveryFieldAndTextByMeaning)
{
    Project a = *decodeJson<Project>(minimalProject());
    a.tracks[0].isMagnetic = false;
    Clip first = *decodeJson<Clip>(minimalClip());
    Clip second = first;
    second.id = QUuid::createUuid();
    second.timelineStart = 5;
    a.tracks[0].clips = {first, second};
    Project b = a;
    // Both projects now hold the same two clips in a different order, and order counts. The change
    // does not reach a, since Qt's lists copy their data on the first write.
    std::swap(b.tracks[0].clips[0], b.tracks[0].clips[1]);
    EXPECT_NE(a, b);

    Project composed = a;
    Project decomposed = a;
    composed.tracks[0].name = QStringLiteral("Caf\u00E9");
    // The two names differ in code points but are canonically equivalent, so the projects are
    // equal until a clip's volume is changed below.
    decomposed.tracks[0].name = QStringLiteral("Cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    decomposed.tracks[0].clips[1].volume = 0.5f;
    EXPECT_NE(composed, decomposed);
}

} // namespace
