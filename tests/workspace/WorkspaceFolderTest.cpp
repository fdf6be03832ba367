// Set-up and recognition of workspace folders on disk.
#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/state/AppState.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

using fixtures::readAll;
using fixtures::TemporaryWorkspace;
using fixtures::writeAll;

// Runs set-up and recognition against real files, because both depend on what lies in the folder.
// The fixture gives each of its tests a path that does not exist yet inside a fresh temporary
// folder, plus an editor state for setUp to work with. Tests put files there first where a case
// needs them, call setUp, then read the disk again rather than trusting the returned result alone.
// The recognition test needs no state and checks the temporary folder directly.
struct WorkspaceSetUpTest : testing::Test
{
    Session session;
    // A reference into the session above; members are built in declaration order, so the session
    // has to stay first.
    AppState &state = session.state();
    TemporaryWorkspace workspace;
};

TEST_F(WorkspaceSetUpTest, makesTheFiveFoldersAndAMarkerThatASecondSetUpLeavesAlone)
{
    ASSERT_TRUE(Workspace::setUp(workspace.url, state));
    for (const QString &folder : Workspace::setUpFolders())
        EXPECT_TRUE(QFileInfo(workspace.file(folder)).isDir()) << folder.toStdString();

    const QByteArray text = readAll(workspace.marker());
    const JSONValue marker = workspace.markerValue();
    // markerValue gives a default JSONValue for a marker that does not parse, so the test stops
    // here before members() is dereferenced.
    ASSERT_TRUE(marker.members());
    EXPECT_EQ(marker.members()->keys(), (QStringList {"created", "version"}));
    EXPECT_EQ(marker[QStringLiteral("version")], JSONValue(1));
    const QString created = *marker[QStringLiteral("created")].string();
    // Whole seconds and a literal Z: 2031-04-05T06:07:08Z passes, while a fraction or an offset
    // such as +02:00 does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                    .match(created)
                    .hasMatch())
        << created.toStdString();
    EXPECT_EQ(QDateTime::fromString(created, Qt::ISODate).timeSpec(), Qt::UTC);
    EXPECT_EQ(text, (marker.pretty() + QLatin1Char('\n')).toUtf8());

    ASSERT_TRUE(Workspace::setUp(workspace.url, state));
    EXPECT_EQ(readAll(workspace.marker()), text) << "byte for byte";
}

TEST_F(WorkspaceSetUpTest, theOldMarkerIsRenamedWithItsContentAndNoKeyAdded)
{
    const QByteArray legacy = "{\"about\": \"Recipes\", \"custom\": [1, 2]}";
    // Nothing has made the workspace folder yet, so this write also has to create it.
    writeAll(workspace.file(Workspace::legacyMarkerName), legacy);
    EXPECT_TRUE(Workspace::isWorkspace(workspace.url));
    EXPECT_EQ(Workspace::markerPath(workspace.url), workspace.file(Workspace::legacyMarkerName));
    ASSERT_TRUE(Workspace::setUp(workspace.url, state));
    // The same bytes under the new name: set-up moves the old marker and adds neither "version"
    // nor "created".
    EXPECT_EQ(readAll(workspace.marker()), legacy);
    EXPECT_FALSE(QFileInfo::exists(workspace.file(Workspace::legacyMarkerName)));
}

TEST_F(WorkspaceSetUpTest, aFolderHoldingOnlyTheGuideIsAWorkspaceAndGetsAMarker)
{
    ASSERT_TRUE(QDir().mkpath(workspace.path));
    // An empty folder that exists is not yet a workspace.
    EXPECT_FALSE(Workspace::isWorkspace(workspace.url));
    writeAll(workspace.file(Workspace::guideName), "# Guide\n");
    EXPECT_TRUE(Workspace::isWorkspace(workspace.url));
    ASSERT_TRUE(Workspace::setUp(workspace.url, state));
    EXPECT_EQ(workspace.markerValue()[QStringLiteral("version")], JSONValue(1));
}

TEST_F(WorkspaceSetUpTest, aFileWhereAFolderBelongsStopsSetUpWithTheSystemsReason)
{
    writeAll(workspace.file(QStringLiteral("settings")), "not a folder");
    const Result<void> setUp = Workspace::setUp(workspace.url, state);
    ASSERT_FALSE(setUp);
    EXPECT_TRUE(setUp.error().message.contains(workspace.file(QStringLiteral("settings"))))
        << setUp.error().message.toStdString();
    // The system's wording depends on which call meets the file first, so either reason will do.
    EXPECT_TRUE(setUp.error().message.contains(QStringLiteral("Not a directory"))
                || setUp.error().message.contains(QStringLiteral("File exists")))
        << setUp.error().message.toStdString();
    // Set-up goes folder by folder without undoing: "projects" stays, "cache" is not reached, and
    // the marker is not written.
    EXPECT_TRUE(QFileInfo(workspace.file(QStringLiteral("projects"))).isDir()) << "made before the failure";
    EXPECT_FALSE(QFileInfo::exists(workspace.file(QStringLiteral("cache"))));
    EXPECT_FALSE(QFileInfo::exists(workspace.marker()));
}

TEST(WorkspaceRecognition, anyOfTheMarkerTheOldMarkerAndTheGuideMakesAWorkspace)
{
    QTemporaryDir temporary;
    const QUrl folder = QUrl::fromLocalFile(temporary.path());
    EXPECT_FALSE(Workspace::isWorkspace(folder));
    EXPECT_FALSE(Workspace::isWorkspace(QUrl::fromLocalFile(temporary.filePath(QStringLiteral("missing")))));
    writeAll(temporary.filePath(QStringLiteral("notes.md")), "x");
    EXPECT_FALSE(Workspace::isWorkspace(folder));
    for (const QString &name : {Workspace::markerName, Workspace::legacyMarkerName, Workspace::guideName}) {
        const QString path = temporary.filePath(name);
        // An empty file is enough, since recognition goes by name. Each file is removed again so
        // that the next name is tested alone.
        writeAll(path, "");
        EXPECT_TRUE(Workspace::isWorkspace(folder)) << name.toStdString();
        QFile::remove(path);
    }
}

} // namespace
