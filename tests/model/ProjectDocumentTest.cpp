/*
 * Checks how a project is turned into a document and back. Building a document from a project and
 * a base folder fills the asset references, relative inside that folder and absolute elsewhere;
 * data() encodes it, read() decodes it or gives an error, and fileURL() turns a reference into a
 * file location again. The fixture tests work on a real folder tree with a link in it, while the
 * others use paths and JSON text alone.
 */
#include "model/project/ProjectDocument.h"
#include "fixtures/Builders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

MediaAsset assetAt(const QString &path)
{
    MediaAsset a = make::asset(MediaKind::video, 4, QStringLiteral("clip"));
    a.url = QUrl::fromLocalFile(path);
    a.playbackURL = a.url;
    return a;
}

// The parent folders come first because opening a file for writing does not create them. A failed
// ASSERT leaves only this helper, so the caller goes on with the failure recorded.
void touch(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The marker for a missing reference matches none of the expected paths, so the comparison fails
// with readable text.
QString writtenPath(const ProjectDocument &document, const MediaAsset &asset)
{
    for (const ProjectDocument::AssetRef &ref : document.assetRefs) {
        if (ref.id == asset.id)
            return ref.path;
    }
    return QStringLiteral("<no reference>");
}

// A workspace tree reached both directly and through a link to its root.
class ProjectDocumentTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The temporary folder may itself be reached through a link. Resolving it first lets the
        // tests build their expected paths by joining plain strings.
        root = QDir(m_tmp.path()).canonicalPath();
        trip = root + "/real/projects/Trip";
        touch(trip + "/media/clip.mov");
        touch(trip + "/media/b roll é.mov");
        touch(root + "/outside/take 1 ü.wav");
        // The link stands beside the real folder, so each file of the trip has two spellings, one
        // under /real and one under /link.
        ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    }

    QString root;
    QString trip;

private:
    // Owns the tree on disk and deletes it when destroyed, so it has to live as long as the
    // fixture.
    QTemporaryDir m_tmp;
};

TEST_F(ProjectDocumentTree, PathsAreRelativeInsideTheBaseFolderAndAbsoluteOutside)
{
    struct Case
    {
        QString assetPath;
        QString expected;
    };
    // A file inside the base is written relative however its path is spelled, and need not exist:
    // missing.mov is never created. What stays absolute is written as stored, with its link and
    // ".." kept. The base folder itself counts as outside, and so does TripExtra, which shares the
    // leading characters of Trip but is another folder.
    const Case cases[] = {
        {trip + "/media/clip.mov", "media/clip.mov"},
        {root + "/link/projects/Trip/media/b roll é.mov", "media/b roll é.mov"},
        {trip + "/media/../media/clip.mov", "media/clip.mov"},
        {trip + "/media/missing.mov", "media/missing.mov"},
        {root + "/outside/take 1 ü.wav", root + "/outside/take 1 ü.wav"},
        {root + "/link/../outside/take 1 ü.wav", root + "/link/../outside/take 1 ü.wav"},
        {trip, trip},
        {trip + "Extra/clip.mov", trip + "Extra/clip.mov"},
    };
    // Four spellings of one folder: plain, with a trailing slash, through the link, and with a "."
    // segment. The expected path is the same for each.
    const QUrl bases[] = {QUrl::fromLocalFile(trip), QUrl::fromLocalFile(trip + "/"),
                          QUrl::fromLocalFile(root + "/link/projects/Trip"),
                          QUrl::fromLocalFile(root + "/real/projects/./Trip")};
    for (const QUrl &base : bases) {
        for (const Case &c : cases) {
            const MediaAsset asset = assetAt(c.assetPath);
            Project project;
            project.assets.insert(asset.id, asset);
            const ProjectDocument document(project, base);
            EXPECT_EQ(writtenPath(document, asset).toStdString(), c.expected.toStdString())
                << c.assetPath.toStdString() << " from " << base.toString().toStdString();
            // A reference made from an asset carries no bookmark; one is seen only when it was
            // read from a document.
            EXPECT_FALSE(document.assetRefs[0].bookmark);
        }
    }
}

TEST_F(ProjectDocumentTree, WithoutABaseEveryPathIsAbsoluteAsStored)
{
    // Goes through the link on purpose: a resolved path would say /real instead of /link and fail
    // the comparison below.
    const MediaAsset inside = assetAt(root + "/link/projects/Trip/media/clip.mov");
    const MediaAsset elsewhere = assetAt(root + "/outside/take 1 ü.wav");
    Project project;
    project.assets = {{inside.id, inside}, {elsewhere.id, elsewhere}};
    const ProjectDocument document(project, std::nullopt);
    EXPECT_EQ(writtenPath(document, inside), root + "/link/projects/Trip/media/clip.mov");
    EXPECT_EQ(writtenPath(document, elsewhere), root + "/outside/take 1 ü.wav");
}

TEST_F(ProjectDocumentTree, RoundTripResolvesAgainstTheFolderBeingRead)
{
    const MediaAsset inside = assetAt(trip + "/media/clip.mov");
    const MediaAsset elsewhere = assetAt(root + "/outside/take 1 ü.wav");
    Project project;
    project.tracks = Project::defaultTracks();
    // One clip for each asset, so the track comparison after reading also covers the asset ids
    // that clips hold.
    project.tracks[0].clips = {make::clip(inside.id, 0, 2)};
    project.tracks[1].clips = {make::clip(elsewhere.id, 0, 2)};
    // The slash in the brief shows that escaping applies to ordinary text as well as to paths.
    project.brief = QStringLiteral("a/b");
    project.assets = {{inside.id, inside}, {elsewhere.id, elsewhere}};

    const Result<QByteArray> bytes = ProjectDocument(project, QUrl::fromLocalFile(trip)).data();
    ASSERT_TRUE(bytes) << bytes.error().message.toStdString();
    const QString text = QString::fromUtf8(*bytes);
    EXPECT_TRUE(text.contains(R"("media\/clip.mov")"));
    EXPECT_TRUE(text.contains(R"("a\/b")"));
    // Matches a slash after anything but a backslash, so one unescaped slash anywhere in the
    // output fails the test.
    EXPECT_FALSE(text.contains(QRegularExpression(R"([^\\]/)")));
    EXPECT_TRUE(text.contains('\n'));

    // The ordered variant keeps keys as they stand in the text; the plain json type would sort
    // them and hide the written order.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(bytes->toStdString());
    std::vector<std::string> keys;
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string> {"assetRefs", "project", "version"}));
    EXPECT_EQ(ordered["version"], 5);
    // The asset table is written empty: assets travel as references only, so whoever reads the
    // document has to rebuild the table from them.
    EXPECT_TRUE(ordered["project"]["assets"].empty());

    const Result<ProjectDocument> read = ProjectDocument::read(*bytes);
    ASSERT_TRUE(read) << read.error().message.toStdString();
    EXPECT_EQ(read->version, 5);
    EXPECT_EQ(read->project.tracks, project.tracks);
    EXPECT_EQ(read->project.brief, project.brief);
    EXPECT_TRUE(read->project.assets.isEmpty());
    ASSERT_EQ(read->assetRefs.size(), 2);

    // This folder does not exist, so resolving can work on the path alone. The relative reference
    // follows the document to its new folder, and the absolute one still points where it did.
    const QUrl movedFolder = QUrl::fromLocalFile(root + "/elsewhere/Trip Copy");
    for (const ProjectDocument::AssetRef &ref : read->assetRefs) {
        const QString resolved = ref.fileURL(movedFolder).toLocalFile();
        if (ref.id == inside.id)
            EXPECT_EQ(resolved, root + "/elsewhere/Trip Copy/media/clip.mov");
        else
            EXPECT_EQ(resolved, root + "/outside/take 1 ü.wav");
    }
}

TEST(ProjectDocument, EmptyProjectWritesEmptyReferences)
{
    Project project;
    const ProjectDocument document(project, std::nullopt);
    const Result<QByteArray> bytes = document.data();
    ASSERT_TRUE(bytes);
    const nlohmann::json tree = nlohmann::json::parse(bytes->toStdString());
    // A JSON null also counts as empty, so the type is checked apart from the emptiness.
    EXPECT_TRUE(tree["assetRefs"].is_array());
    EXPECT_TRUE(tree["assetRefs"].empty());
    EXPECT_TRUE(tree["project"]["assets"].is_object());
}

TEST(ProjectDocument, PrivateFoldersCompareWithoutTheirPrefix)
{
    // On macOS /var is a link to /private/var, so one folder can appear under both names. The
    // prefix is ignored only for the comparison: against the unrelated base below, the written
    // path still has /private in front.
    const MediaAsset underPrivate = assetAt("/private/var/folders/vistrel-x/m.mov");
    Project project;
    project.assets.insert(underPrivate.id, underPrivate);
    const ProjectDocument inside(project, QUrl::fromLocalFile("/var/folders/vistrel-x"));
    EXPECT_EQ(writtenPath(inside, underPrivate), "m.mov");
    const ProjectDocument outside(project, QUrl::fromLocalFile("/var/folders/other"));
    EXPECT_EQ(writtenPath(outside, underPrivate), "/private/var/folders/vistrel-x/m.mov");
}

TEST(ProjectDocument, NonFiniteNumbersCannotBeEncoded)
{
    // JSON has no form for these values, so encoding has to fail as a whole and not write null or
    // a number in their place.
    const double values[]
        = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        Project project;
        project.tracks = Project::defaultTracks();
        Clip clip;
        // Gives the clip an ordinary length, which leaves timelineStart as its one non-finite
        // value.
        clip.sourceEnd = 1;
        clip.timelineStart = value;
        project.tracks[0].clips = {clip};
        const Result<QByteArray> bytes = ProjectDocument(project, std::nullopt).data();
        ASSERT_FALSE(bytes) << value;
        EXPECT_EQ(bytes.error().message,
                  QStringLiteral("The data couldn’t be written because it isn’t in the correct format."));
    }
}

// The version piece brings its own leading comma. An empty string therefore leaves the key out and
// still gives valid JSON, and further keys can ride along after the version.
std::string documentText(const std::string &version, const std::string &refs)
{
    return R"({"assetRefs": )" + refs + R"(, "project": {"assets": {}, "tracks": [], "aspect": "portrait"})"
        + version + "}";
}

TEST(ProjectDocument, ReadingAcceptsAnyWholeVersionAndRefusesBrokenDocuments)
{
    const std::string ref = R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "path": "media/a.mov"}])";
    struct Case
    {
        std::string text;
        bool reads;
    };
    // The version has to be present and a whole number, but its value is not held to 5: 3 and 7
    // read too. Unknown keys are ignored. A reference needs a well-formed id and a path; its
    // bookmark may be absent, but has to be valid base64 when given. Both assetRefs and project
    // are required, and the top level has to be an object.
    const Case cases[] = {
        {documentText(R"(, "version": 5)", ref), true},
        {documentText(R"(, "version": 3)", ref), true},
        {documentText(R"(, "version": 7)", "[]"), true},
        {documentText(R"(, "version": 5, "extra": [1])", ref), true},
        {documentText("", ref), false},
        {documentText(R"(, "version": null)", ref), false},
        {documentText(R"(, "version": "5")", ref), false},
        {documentText(R"(, "version": 5.5)", ref), false},
        {documentText(R"(, "version": 5)", R"([{"path": "a.mov"}])"), false},
        {documentText(R"(, "version": 5)", R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e"}])"), false},
        {documentText(R"(, "version": 5)", R"([{"id": "nope", "path": "a.mov"}])"), false},
        {documentText(R"(, "version": 5)", R"({})"), false},
        {documentText(
             R"(, "version": 5)",
             R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "path": "/a.mov", "bookmark": "Ym9va21hcms="}])"),
         true},
        {documentText(
             R"(, "version": 5)",
             R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "path": "/a.mov", "bookmark": "not base64!"}])"),
         false},
        {R"({"assetRefs": [], "version": 5})", false},
        {R"({"project": {"assets": {}, "tracks": [], "aspect": "portrait"}, "version": 5})", false},
        {"not json", false},
        {"", false},
        {"[]", false},
    };
    for (const Case &c : cases) {
        const Result<ProjectDocument> read = ProjectDocument::read(QByteArray::fromStdString(c.text));
        EXPECT_EQ(read.ok(), c.reads) << c.text;
        if (!read.ok()) {
            EXPECT_FALSE(read.error().message.isEmpty());
        }
    }
}

TEST(ProjectDocument, ABookmarkIsKeptButTheReferenceResolvesByItsPath)
{
    const std::string text = documentText(
        R"(, "version": 5)",
        R"([{"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "path": "/moved/a.mov", "bookmark": "Ym9va21hcms="}])");
    const Result<ProjectDocument> read = ProjectDocument::read(QByteArray::fromStdString(text));
    ASSERT_TRUE(read);
    // The bookmark arrives decoded from base64. It has no part in the location: the path is
    // absolute, so the folder passed below does not matter either.
    const ProjectDocument::AssetRef &ref = read->assetRefs[0];
    EXPECT_EQ(ref.bookmark, QByteArray("bookmark"));
    EXPECT_EQ(ref.fileURL(QUrl::fromLocalFile("/docs")).toLocalFile(), "/moved/a.mov");
}

TEST(ProjectDocument, ReferencesResolveTildeAndRelativePaths)
{
    const QUrl folder = QUrl::fromLocalFile("/docs/My Project");
    // A lone "~" and a leading "~/" stand for the home folder. A relative path is joined to the
    // folder without tidying, so ".." remains in the result. The characters %, # and ? belong to
    // the file name and must not be taken as URL escapes, fragment or query.
    const std::pair<QString, QString> cases[] = {
        {"~/Movies/a.mov", QDir::homePath() + "/Movies/a.mov"},
        {"~", QDir::homePath()},
        {"/abs/ü b.mov", "/abs/ü b.mov"},
        {"media/a.mov", "/docs/My Project/media/a.mov"},
        {"../shared/a.mov", "/docs/My Project/../shared/a.mov"},
        {"%20odd#name?.mov", "/docs/My Project/%20odd#name?.mov"},
    };
    for (const auto &[path, expected] : cases) {
        const ProjectDocument::AssetRef ref {QUuid::createUuid(), path, std::nullopt};
        EXPECT_EQ(ref.fileURL(folder).toLocalFile().toStdString(), expected.toStdString())
            << path.toStdString();
    }
}

TEST(ProjectDocument, OverlappingClipsReadFromAFileStillPlace)
{
    const std::string clip
        = R"({"id": "%1", "assetID": "0f8fad5b-d9cb-469f-a165-70867728950e", "timelineStart": %2,
        "sourceStart": 0, "sourceEnd": %3, "volume": 1, "transform": {"scale": 1, "offsetX": 0, "offsetY": 0,
        "cropLeft": 0, "cropRight": 0, "cropTop": 0, "cropBottom": 0}})";
    // Each arg() call fills the lowest numbered marker left, so the order is id, start, source
    // end. With the source starting at 0, the end is also the clip's length.
    const auto clipText = [&](double start, double end) {
        return QString::fromStdString(clip)
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
            .arg(start)
            .arg(end);
    };
    // Out of order on purpose: 4–7, 0–5, an empty clip at 2 and a backward one at -3 with length
    // -1. Reading has to accept them all, and the calls below have to cope with them.
    const QString track = QStringLiteral(R"({"id": "%1", "kind": "audio", "name": "A", "isMagnetic": false,
        "clips": [%2, %3, %4, %5]})")
                              .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), clipText(4, 3),
                                   clipText(0, 5), clipText(2, 0), clipText(-3, -1));
    const QString text = QStringLiteral(R"({"assetRefs": [], "version": 5, "project": {"assets": {},
        "aspect": "portrait", "tracks": [%1]}})")
                             .arg(track);
    Result<ProjectDocument> read = ProjectDocument::read(text.toUtf8());
    ASSERT_TRUE(read) << read.error().message.toStdString();
    Project &project = read.value().project;
    const QUuid trackID = project.tracks[0].id;

    Clip added;
    added.id = QUuid::createUuid();
    added.sourceEnd = 2;
    // Asks for 2 seconds at time 1. The clips cover 0–5 and 4–7, and the empty and backward ones
    // open no gap, so the first room from 0 on begins at 7.
    ASSERT_TRUE(project.place(added, trackID, 1));
    EXPECT_EQ(project.tracks[0].clip(added.id)->timelineStart, 7);
    // Names no clip, only the track and a time; 3 lies inside the clip at 0–5.
    EXPECT_TRUE(project.split(std::nullopt, trackID, 3));
    project.clampAudioToTimeline();
    // Neither the split nor the clamping may leave a clip shorter than 0.1, which rules out the
    // empty and backward clips as they were read.
    for (const Clip &c : project.tracks[0].clips)
        EXPECT_GE(c.length(), 0.1);
}

} // namespace
