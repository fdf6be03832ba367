#include "model/JsonReader.h"
#include "model/JsonWriter.h"
#include "model/Project.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using json = nlohmann::json;

const char *kTrackId = "5C1D2A4E-9A55-4C53-8B7B-0123456789AB";
const char *kClipId = "0b9f3c2e-1111-4a2b-9c3d-abcdefabcdef";

json minimalClip()
{
    return {{"id", kClipId}, {"assetID", kTrackId}, {"timelineStart", 1}, {"sourceStart", 0}, {"sourceEnd", 2.5}};
}

json minimalTrack()
{
    return {{"id", kTrackId}, {"kind", "video"}, {"name", "Video 1"}, {"isMagnetic", true}};
}

json minimalProject()
{
    return {{"assets", json::object()}, {"tracks", json::array({minimalTrack()})}, {"aspect", "portrait"}};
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
    EXPECT_EQ(track->id.toString(QUuid::WithoutBraces).toUpper(), QLatin1String(kTrackId));

    const json written = toJson(*track);
    for (const char *key : {"id", "kind", "name", "isMagnetic", "isMuted", "isSolo", "volume", "ducks", "clips",
                            "isLocked", "isHidden", "opacity"})
        EXPECT_TRUE(written.contains(key)) << key;
    EXPECT_FALSE(written.contains("subtitles"));
    EXPECT_EQ(written["id"], kTrackId);
}

TEST(ModelJson, ClipDefaultsAndOptionalKeys)
{
    json input = minimalClip();
    input["placeholderNote"] = nullptr;
    input["unknownKey"] = {1, 2, 3};
    const Result<Clip> clip = decodeJson<Clip>(input);
    ASSERT_TRUE(clip.ok()) << clip.error().message.toStdString();
    EXPECT_EQ(clip->volume, 1.0f);
    EXPECT_TRUE(clip->transform.isIdentity());
    EXPECT_FALSE(clip->placeholderName || clip->placeholderNote || clip->text);

    const json written = toJson(*clip);
    EXPECT_FALSE(written.contains("placeholderName") || written.contains("placeholderNote") || written.contains("text"));
    EXPECT_FALSE(written.contains("unknownKey"));
    EXPECT_EQ(written["id"], "0B9F3C2E-1111-4A2B-9C3D-ABCDEFABCDEF");
    EXPECT_EQ(written["transform"].size(), 7u);
}

TEST(ModelJson, ThirtyTwoBitFieldsKeepTheirShortForm)
{
    Clip clip = *decodeJson<Clip>(minimalClip());
    clip.volume = 0.8f;
    Track track = *decodeJson<Track>(minimalTrack());
    track.volume = 0.3f;
    track.clips = {clip};
    const std::string text = *writeJson(toJson(track));
    EXPECT_NE(text.find("\"volume\":0.8}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"volume\":0.3}"), std::string::npos) << text;
    EXPECT_EQ(decodeJson<Track>(*parseJson(text)).value(), track);
}

TEST(ModelJson, WholeReadFailsOnABrokenValue)
{
    const struct
    {
        const char *name;
        json project;
        const char *message;
    } cases[] = {
        {"missing sourceEnd", [] { json p = minimalProject(); json c = minimalClip(); c.erase("sourceEnd"); p["tracks"][0]["clips"] = json::array({c}); return p; }(),
         "The value at tracks[0].clips[0].sourceEnd is missing."},
        {"unknown kind", [] { json p = minimalProject(); p["tracks"][0]["kind"] = "Video"; return p; }(),
         "The value at tracks[0].kind is not one of the known values (\"Video\")."},
        {"no aspect", [] { json p = minimalProject(); p.erase("aspect"); return p; }(), "The value at aspect is missing."},
        {"required null", [] { json p = minimalProject(); p["tracks"][0]["name"] = nullptr; return p; }(),
         "The value at tracks[0].name is missing."},
        {"braced UUID", [] { json p = minimalProject(); p["tracks"][0]["id"] = std::string("{") + kTrackId + "}"; return p; }(),
         "The value at tracks[0].id is not a valid UUID."},
        {"UUID without hyphens", [] { json p = minimalProject(); p["tracks"][0]["id"] = "5C1D2A4E9A554C538B7B0123456789AB"; return p; }(),
         "The value at tracks[0].id is not a valid UUID."},
        {"number as text", [] { json p = minimalProject(); json c = minimalClip(); c["timelineStart"] = "1"; p["tracks"][0]["clips"] = json::array({c}); return p; }(),
         "The value at tracks[0].clips[0].timelineStart is not a number."},
        {"optional of wrong type", [] { json p = minimalProject(); p["tracks"][0]["isMuted"] = 1; return p; }(),
         "The value at tracks[0].isMuted is not true or false."},
        {"volume beyond 32 bits", [] { json p = minimalProject(); p["tracks"][0]["volume"] = 1e300; return p; }(),
         "The value at tracks[0].volume does not fit in a 32-bit number."},
        {"tracks not a list", [] { json p = minimalProject(); p["tracks"] = json::object(); return p; }(),
         "The value at tracks is not a list."},
        {"asset map malformed", [] { json p = minimalProject(); p["assets"] = "none"; return p; }(),
         "The value at assets is not a map of assets."},
        {"not an object", json::array(), "The data is not an object."},
    };
    for (const auto &c : cases) {
        const Result<Project> project = decodeJson<Project>(c.project);
        ASSERT_FALSE(project.ok()) << c.name;
        EXPECT_EQ(project.error().message.toStdString(), c.message) << c.name;
    }
}

TEST(ModelJson, AssetsReadFromEitherEmptyFormAndAreWrittenEmpty)
{
    for (const json &assets : {json::object(), json::array()}) {
        json input = minimalProject();
        input["assets"] = assets;
        const Result<Project> project = decodeJson<Project>(input);
        ASSERT_TRUE(project.ok());
        EXPECT_TRUE(project->assets.isEmpty());
    }
    const json asset = {{"id", kClipId}, {"url", "file:///media/a%20b.mov"}, {"playbackURL", "file:///media/a%20b.mov"},
                        {"kind", "video"}, {"duration", 3}, {"displayName", "a b"}};
    json keyed = minimalProject();
    keyed["assets"] = {{kClipId, asset}};
    json alternating = minimalProject();
    alternating["assets"] = {kClipId, asset};
    for (const json &input : {keyed, alternating}) {
        const Result<Project> project = decodeJson<Project>(input);
        ASSERT_TRUE(project.ok()) << project.error().message.toStdString();
        ASSERT_EQ(project->assets.size(), 1);
        EXPECT_EQ(project->assets.begin()->url.toLocalFile(), QStringLiteral("/media/a b.mov"));
        EXPECT_EQ(toJson(*project)["assets"], json::object());
        EXPECT_EQ(toJson(project->assets.begin().value())["url"], "file:///media/a%20b.mov");
    }
}

TEST(ModelJson, BriefIsWrittenOnlyWhenPresent)
{
    Project project = *decodeJson<Project>(minimalProject());
    EXPECT_FALSE(toJson(project).contains("brief"));
    project.brief = QString();
    EXPECT_EQ(toJson(project)["brief"], "");
    EXPECT_EQ(decodeJson<Project>(toJson(project)).value(), project);
}

TEST(ModelJson, ANonFiniteNumberIsNeverWritten)
{
    Project project = *decodeJson<Project>(minimalProject());
    Clip clip = *decodeJson<Clip>(minimalClip());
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
    std::swap(b.tracks[0].clips[0], b.tracks[0].clips[1]);
    EXPECT_NE(a, b);

    Project composed = a;
    Project decomposed = a;
    composed.tracks[0].name = QStringLiteral("Caf\u00E9");
    decomposed.tracks[0].name = QStringLiteral("Cafe\u0301");
    EXPECT_EQ(composed, decomposed);
    decomposed.tracks[0].clips[1].volume = 0.5f;
    EXPECT_NE(composed, decomposed);
}

} // namespace
