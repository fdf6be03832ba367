// The marker's readers on good, odd and broken files, and its writers: unknown keys kept, a missing
// marker written, and a marker that does not read as an object left as it is.
#include "workspace/folder/WorkspaceMarker.h"
#include "WorkspaceFiles.h"
#include "platform/preferences/AppDefaults.h"
#include "workspace/folder/RememberedWorkspace.h"

#include <QSet>

#include <optional>

namespace {

using fixtures::readAll;
using fixtures::TemporaryWorkspace;
using fixtures::writeAll;

// Checks how the marker file is read and written, and how the remembered workspace path falls back
// to an older key. The readers take a folder URL and give a default for whatever they cannot use:
// no media folders, no about, the portrait canvas, nothing seen and no videos. The writer changes
// its own key inside the existing object and refuses when the file is there but does not hold one.
// Most cases are rows of a table, each run in a temporary folder of its own, with SCOPED_TRACE
// naming the row that failed.
QUrl folder(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

// One marker text together with what each of the five readers must return for it.
struct MarkerReading
{
    const char *name;
    QByteArray text;
    QList<QUrl> mediaFolders;
    std::optional<QString> about;
    AspectPreset canvas;
    QSet<QString> seen;
    bool hadVideos;
};

// A workspace folder holding `text` as its marker, or no marker at all.
TemporaryWorkspace workspaceWith(const std::optional<QByteArray> &text)
{
    // The folder on disk is deleted together with this object, so callers keep the returned value
    // in a variable for as long as they read from it.
    TemporaryWorkspace workspace;
    QDir().mkpath(workspace.path);
    // nullopt means no file at all, while an empty byte array makes an empty file; the table below
    // has a row for each.
    if (text)
        writeAll(workspace.marker(), *text);
    return workspace;
}

TEST(WorkspaceMarker, missingOrMalformedMarkersAndOddValuesReadAsTheDefaults)
{
    // Some rows spoil the whole file and others just one value. A lone \xe9 byte is not valid
    // UTF-8, so even the well-formed "hadVideos": true beside it is ignored. In rows that do
    // parse, each odd value falls back by itself: "16:9" is not a canvas name, 0 and "maybe" are
    // not a yes, and an empty about counts as none.
    const std::pair<const char *, std::optional<QByteArray>> markers[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"an array", "[]"},
        {"garbage", "{ about: recipes"},
        {"not UTF-8", "{\"about\": \"caf\xe9\", \"hadVideos\": true}"},
        {"ratio words", "{\"canvas\": \"16:9\"}"},
        {"unknown canvas and a zero", "{\"canvas\": \"wide\", \"hadVideos\": 0}"},
        {"maybe", "{\"hadVideos\": \"maybe\"}"},
        {"empty or odd text", "{\"about\": \"\", \"seen\": \"exportDone\", \"mediaFolders\": \"/Footage\"}"},
        {"numbers", "{\"about\": 5, \"canvas\": 1, \"seen\": [1, null], \"mediaFolders\": [3, null, false]}"},
    };
    for (const auto &[name, text] : markers) {
        SCOPED_TRACE(name);
        const TemporaryWorkspace workspace = workspaceWith(text);
        EXPECT_TRUE(Workspace::mediaFolders(workspace.url).isEmpty());
        EXPECT_EQ(Workspace::about(workspace.url), std::nullopt);
        EXPECT_EQ(Workspace::canvas(workspace.url), AspectPreset::portrait);
        EXPECT_TRUE(Workspace::seen(workspace.url).isEmpty());
        EXPECT_FALSE(Workspace::hadVideos(workspace.url));
    }
}

TEST(WorkspaceMarker, readersTakeTheValuesTheyUnderstandAndSkipTheRest)
{
    const QString home = QDir::homePath();
    // "Yes", true and 1 all count as having videos. Lists are filtered item by item: numbers,
    // nulls, booleans and relative paths drop out and the rest keep their order. A leading "~"
    // becomes the home folder, and paths are tidied, so "~//Clips/./raw/.." loses the double slash
    // and the dot, "raw" cancels against "..", and Clips in the home folder remains.
    const MarkerReading readings[] = {
        {"square, yes",
         "{\"canvas\": \"square\", \"hadVideos\": \"Yes\"}",
         {},
         std::nullopt,
         AspectPreset::square,
         {},
         true},
        {"about, true",
         "{\"hadVideos\": true, \"about\": \"Recipes\", \"canvas\": \"fourFive\"}",
         {},
         QStringLiteral("Recipes"),
         AspectPreset::fourFive,
         {},
         true},
        {"hints",
         "{\"seen\": [\"exportDone\", 1, null, \"other\"], \"hadVideos\": 1}",
         {},
         std::nullopt,
         AspectPreset::portrait,
         {QStringLiteral("exportDone"), QStringLiteral("other")},
         true},
        {"media folders",
         "{\"mediaFolders\": [\"~/Footage\", 3, null, \"relative/Clips\", \"/Volumes/B-roll\", \"~\", true]}",
         {folder(home + QStringLiteral("/Footage")), folder(QStringLiteral("/Volumes/B-roll")), folder(home)},
         std::nullopt,
         AspectPreset::portrait,
         {},
         false},
        {"media folders written loosely",
         "{\"mediaFolders\": [\"///Footage\", \"//Volumes//B-roll/\", \"~//Clips/./raw/..\"]}",
         {folder(QStringLiteral("/Footage")), folder(QStringLiteral("/Volumes/B-roll")),
          folder(home + QStringLiteral("/Clips"))},
         std::nullopt,
         AspectPreset::portrait,
         {},
         false},
    };
    for (const MarkerReading &reading : readings) {
        SCOPED_TRACE(reading.name);
        const TemporaryWorkspace workspace = workspaceWith(reading.text);
        EXPECT_EQ(Workspace::mediaFolders(workspace.url), reading.mediaFolders);
        EXPECT_EQ(Workspace::about(workspace.url), reading.about);
        EXPECT_EQ(Workspace::canvas(workspace.url), reading.canvas);
        EXPECT_EQ(Workspace::seen(workspace.url), reading.seen);
        EXPECT_EQ(Workspace::hadVideos(workspace.url), reading.hadVideos);
    }
}

// Each way a marker can be there and still not read as an object: a folder, a link to itself that
// no one can open, and malformed text.
const struct
{
    const char *name;
    // Called with the marker's path once the workspace folder exists. It returns void, which the
    // ASSERT macros inside need.
    std::function<void(const QString &)> make;
} brokenMarkers[] = {
    {"a folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    {"unreadable", [](const QString &path) { ASSERT_TRUE(QFile::link(path, path)); }},
    {"empty", [](const QString &path) { writeAll(path, ""); }},
    {"an array", [](const QString &path) { writeAll(path, "[\"mediaFolders\"]"); }},
    {"a typo", [](const QString &path) { writeAll(path, "{\"about\": \"Recipes\",}\n"); }},
    {"not UTF-8", [](const QString &path) { writeAll(path, "{\"about\": \"caf\xe9\"}"); }},
};

TEST(WorkspaceMarker, brokenMarkersReadAsDefaultsAndAreNeverReplaced)
{
    for (const auto &broken : brokenMarkers) {
        SCOPED_TRACE(broken.name);
        TemporaryWorkspace workspace;
        ASSERT_TRUE(QDir().mkpath(workspace.path));
        broken.make(workspace.marker());
        const QByteArray before = readAll(workspace.marker());
        EXPECT_TRUE(Workspace::mediaFolders(workspace.url).isEmpty());
        EXPECT_EQ(Workspace::canvas(workspace.url), AspectPreset::portrait);

        // Reading a broken marker as defaults does no harm, but writing on top of those defaults
        // would lose the text. In the "a typo" row a single extra comma would cost the user the
        // about "Recipes".
        const Result<void> written
            = Workspace::setMediaFolders({folder(QStringLiteral("/Footage"))}, workspace.url);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().message,
                  QStringLiteral("The workspace file %1 was left as it is: it does not hold a readable JSON "
                                 "object. Fix or remove it and try again.")
                      .arg(workspace.marker()));
        // The refusal has to come before the file is opened for writing, as that could already
        // empty it.
        EXPECT_EQ(readAll(workspace.marker()), before);
    }
}

TEST(WorkspaceMarker, writersKeepEveryOtherKeyAndStoreStandardizedPaths)
{
    TemporaryWorkspace workspace;
    workspace.writeMarker("{\"version\": 1, \"custom\": {\"b\": [1, \"x/y\"]}, \"about\": \"Recipes\"}");
    // The second path is untidy on purpose: "." is dropped and "B-roll/.." cancels out, which
    // leaves /Volumes/A-roll.
    const QList<QUrl> folders {folder(QDir::homePath() + QStringLiteral("/Footage")),
                               folder(QStringLiteral("/Volumes/./B-roll/../A-roll/"))};
    ASSERT_TRUE(Workspace::setMediaFolders(folders, workspace.url));

    // The home folder is stored as a full path, although the readers also accept "~".
    const JSONValue expected = JSONValue::object({
        {QStringLiteral("version"), 1},
        {QStringLiteral("custom"), JSONValue::object({{QStringLiteral("b"), JSONValue::array({1, "x/y"})}})},
        {QStringLiteral("about"), "Recipes"},
        {QStringLiteral("mediaFolders"),
         JSONValue::array({QDir::homePath() + QStringLiteral("/Footage"), "/Volumes/A-roll"})},
    });
    // Compares the whole text, so the layout and the final newline are checked along with the
    // values.
    EXPECT_EQ(readAll(workspace.marker()), (expected.pretty() + QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(Workspace::mediaFolders(workspace.url),
              (QList<QUrl> {folders.first(), folder(QStringLiteral("/Volumes/A-roll"))}));

    ASSERT_TRUE(Workspace::setMediaFolders({}, workspace.url));
    // An empty list is stored as an empty array; the key is not removed.
    EXPECT_EQ(workspace.markerValue()[QStringLiteral("mediaFolders")], JSONValue(JSONValue::Array()));
}

TEST(WorkspaceMarker, aMissingMarkerIsWrittenWithTheKeysAtHand)
{
    TemporaryWorkspace workspace;
    ASSERT_TRUE(QDir().mkpath(workspace.path));
    ASSERT_TRUE(Workspace::setMediaFolders({folder(QStringLiteral("/Footage"))}, workspace.url));
    // Only the key being set is written. "version" and "created" come from setUp, not from this
    // writer.
    EXPECT_EQ(workspace.markerValue(),
              JSONValue::object({{QStringLiteral("mediaFolders"), JSONValue::array({"/Footage"})}}));
}

TEST(WorkspaceMarker, aWriteIntoAFolderThatIsGoneFailsWithTheFilesName)
{
    // Only the path is known here; the folder was never made, and the writer reports that instead
    // of creating it.
    TemporaryWorkspace workspace;
    const Result<void> written = Workspace::setMediaFolders({}, workspace.url);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().message.startsWith(QStringLiteral("Could not write ") + workspace.marker()))
        << written.error().message.toStdString();
}

TEST(RememberedWorkspace, theOldKeyIsReadUntilAnyChangeRemovesIt)
{
    QSettings &defaults = AppDefaults::store();
    // The old key is read only when the new one is absent, so the new one has to go first.
    defaults.remove(QStringLiteral("workspace.path"));
    defaults.setValue(QStringLiteral("library.path"), QStringLiteral("/old/Library"));
    EXPECT_EQ(Workspace::url(), folder(QStringLiteral("/old/Library")));

    Workspace::setUrl(folder(QStringLiteral("/new/Work")));
    EXPECT_EQ(Workspace::url(), folder(QStringLiteral("/new/Work")));
    // Setting a path removes the old key as well, so it cannot return later as a stale fallback.
    EXPECT_FALSE(defaults.contains(QStringLiteral("library.path")));

    // Put back because the step above removed it. Forgetting the workspace must clear both keys,
    // or url() would fall back to /old/Library.
    defaults.setValue(QStringLiteral("library.path"), QStringLiteral("/old/Library"));
    Workspace::setUrl(std::nullopt);
    EXPECT_EQ(Workspace::url(), std::nullopt);
}

} // namespace
