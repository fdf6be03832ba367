// Which saved projects use files under a folder, consolidating them into their own media/ folders,
// and how Tessaline libraries are told among folders; on real folders in a temporary home.
#include "workspace/media/MediaUsage.h"
#include "WorkspaceFiles.h"
#include "fixtures/Builders.h"
#include "fixtures/PermissionsBind.h"
#include "model/project/ProjectDocument.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/projects/ProjectEntries.h"

#include <QDateTime>

namespace {

using fixtures::fileURL;
using fixtures::readAll;
using fixtures::TemporaryWorkspace;
using fixtures::writeAll;

// Writes small project documents into a temporary workspace, with footage in a second folder
// outside it, then asks which projects refer to that footage and has them take it into their own
// media/. Tests compare the documents and folders on disk before and after, since
// `Workspace::consolidate` works on saved projects rather than on an open editor. The last test
// stands apart and checks how `LibraryLink` recognizes a library folder.
struct MediaUsageTest : testing::Test
{
    TemporaryWorkspace workspace;
    QTemporaryDir outside;
    QString footage = outside.filePath(QStringLiteral("Footage"));

    QString project(const QString &name) const { return workspace.file(QStringLiteral("projects/") + name); }
    QString document(const QString &name) const { return project(name) + QStringLiteral("/project.json"); }

    // projects/<name>/project.json referring to `paths` as written, one asset id each, last changed
    // at `modified`.
    QList<QUuid> writeProject(const QString &name, const QStringList &paths, qint64 modified = 1'700'000'000)
    {
        ProjectDocument written;
        QList<QUuid> ids;
        for (const QString &path : paths) {
            // The ids are returned in the order of `paths`, so a test can check that rewriting a
            // path keeps the id at the same position.
            ids << QUuid::createUuid();
            written.assetRefs.append({ids.last(), path, std::nullopt});
        }
        writeAll(document(name), written.data().value());
        QFile file(document(name));
        // ReadWrite leaves the contents in place, where WriteOnly would empty the document just
        // written. The time is set last because writing stamps the file with the current time.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(modified, Qt::UTC),
                                     QFileDevice::FileModificationTime));
        return ids;
    }
    QString footageFile(const QString &name, const QByteArray &bytes = "frames")
    {
        writeAll(QDir(footage).filePath(name), bytes);
        return QDir(footage).filePath(name);
    }
    // Lists the workspace anew on each call, so the entry reflects what is on disk at that moment.
    // An unknown name is recorded as a failure and gives an empty entry.
    Workspace::Entry entry(const QString &name) const
    {
        for (const Workspace::Entry &listed : Workspace::entries(workspace.url)) {
            if (listed.folder.fileName() == name)
                return listed;
        }
        ADD_FAILURE() << "no project " << name.toStdString();
        return {};
    }
    QList<ProjectDocument::AssetRef> references(const QString &name) const
    {
        return ProjectDocument::read(readAll(document(name))).value().assetRefs;
    }
};

TEST_F(MediaUsageTest, usageListsTheFilesUnderTheFolderNewestProjectFirst)
{
    const QString a = footageFile(QStringLiteral("a.mov"));
    const QString b = footageFile(QStringLiteral("b.mov"));
    const QString gone = QDir(footage).filePath(QStringLiteral("gone.mov"));
    writeProject(QStringLiteral("Old"), {a, outside.filePath(QStringLiteral("else.mov"))}, 1'600'000'000);
    // `gone.mov` is never written but must still be listed, as the reference exists even if the
    // file does not. `media/own.mov` is relative to the project and so does not lie under the
    // footage folder.
    writeProject(QStringLiteral("New"), {b, a, gone, QStringLiteral("media/own.mov")}, 1'800'000'000);
    writeProject(QStringLiteral("Unrelated"), {outside.filePath(QStringLiteral("else.mov"))});
    writeProject(QStringLiteral("Open"), {a});
    // A document that cannot be read must be passed over without spoiling the listing of the
    // others.
    writeAll(document(QStringLiteral("Broken")), "{ not a project");

    // The last argument leaves out one project. It is written with `/./` in the path, so the match
    // must not depend on the spelling.
    const QList<Workspace::Usage> usages = Workspace::usage(
        fileURL(footage), workspace.url, fileURL(project(QStringLiteral("Open/./project.json"))));
    ASSERT_EQ(usages.size(), 2);
    EXPECT_EQ(usages[0].entry, entry(QStringLiteral("New")));
    // The files keep the order of the references in the document, `b` before `a`, not the order of
    // their names.
    EXPECT_EQ(usages[0].files, (QList<QUrl> {fileURL(b), fileURL(a), fileURL(gone)}));
    EXPECT_EQ(usages[1].entry.folder.fileName(), QStringLiteral("Old"));
    EXPECT_EQ(usages[1].files, QList<QUrl> {fileURL(a)});
    // With no project left out, `Open` joins `New` and `Old`; `Unrelated` and `Broken` still do
    // not count.
    EXPECT_EQ(Workspace::usage(fileURL(footage), workspace.url, std::nullopt).size(), 3);
}

TEST_F(MediaUsageTest, aReferenceUnderTheHomeFolderResolvesThere)
{
    const QString home = QDir::homePath() + QStringLiteral("/Footage for usage");
    writeAll(home + QStringLiteral("/a.mov"), "frames");
    // The reference is stored with `~`, while usage is asked for the full path, so it has to be
    // expanded before the two can be compared.
    writeProject(QStringLiteral("Trip"), {QStringLiteral("~/Footage for usage/a.mov")});

    const QList<Workspace::Usage> usages = Workspace::usage(fileURL(home), workspace.url, std::nullopt);
    ASSERT_EQ(usages.size(), 1);
    EXPECT_EQ(usages[0].files, QList<QUrl> {fileURL(home + QStringLiteral("/a.mov"))});
    EXPECT_EQ(Workspace::consolidate(usages[0].entry, fileURL(home)).value(), 1);
    EXPECT_EQ(references(QStringLiteral("Trip"))[0].path, QStringLiteral("media/a.mov"));
    // This folder lies in the home folder, outside the fixture's temporary folders, which clean up
    // only after themselves.
    QDir(home).removeRecursively();
}

TEST_F(MediaUsageTest, consolidationCopiesEachFileOnceAndRewritesEveryReference)
{
    const QString a = footageFile(QStringLiteral("a.mov"), "take a");
    const QString b = footageFile(QStringLiteral("day 2/b.mov"), "take b");
    const QString gone = QDir(footage).filePath(QStringLiteral("gone.mov"));
    const QString elsewhere = outside.filePath(QStringLiteral("else.mov"));
    // The five references cover each case: `a` twice, `b` in a subfolder, one file that is missing
    // and one outside the footage folder.
    const QList<QUuid> ids = writeProject(QStringLiteral("Trip"), {a, b, a, gone, elsewhere});

    const Result<int> count = Workspace::consolidate(entry(QStringLiteral("Trip")), fileURL(footage));
    ASSERT_TRUE(count) << count.error().message.toStdString();
    // Counts rewritten references, not copied files: `a` twice and `b` once make 3, while media/
    // holds only two files.
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(QDir(project(QStringLiteral("Trip/media"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList {"a.mov", "b.mov"}));
    const QList<ProjectDocument::AssetRef> refs = references(QStringLiteral("Trip"));
    // The subfolder `day 2` is dropped, as copies lie directly in media/. The missing and the
    // outside file keep their paths as written.
    const QStringList expected {"media/a.mov", "media/b.mov", "media/a.mov", gone, elsewhere};
    ASSERT_EQ(refs.size(), expected.size());
    for (qsizetype i = 0; i < refs.size(); ++i) {
        EXPECT_EQ(refs[i].path, expected[i]);
        EXPECT_EQ(refs[i].id, ids[i]);
        EXPECT_FALSE(refs[i].bookmark);
    }
    // Consolidating copies and does not move: other projects may still use the original.
    EXPECT_EQ(readAll(a), QByteArray("take a"));
    // Only the missing file still ties the project to the footage folder.
    EXPECT_EQ(Workspace::usage(fileURL(footage), workspace.url, std::nullopt).first().files,
              QList<QUrl> {fileURL(gone)});
}

TEST_F(MediaUsageTest, aProjectWithNothingToCopyIsLeftUntouched)
{
    // One file lies outside the folder and the other is inside it but missing, so there is nothing
    // to copy from either.
    writeProject(QStringLiteral("Trip"),
                 {outside.filePath(QStringLiteral("else.mov")), QDir(footage).filePath("gone.mov")});
    const QByteArray before = readAll(document(QStringLiteral("Trip")));
    // `writeProject` set this time to a fixed moment in the past, so even a rewrite with identical
    // bytes would show as a change.
    const QDateTime modified = QFileInfo(document(QStringLiteral("Trip"))).lastModified();

    EXPECT_EQ(Workspace::consolidate(entry(QStringLiteral("Trip")), fileURL(footage)).value(), 0);
    EXPECT_EQ(readAll(document(QStringLiteral("Trip"))), before);
    EXPECT_EQ(QFileInfo(document(QStringLiteral("Trip"))).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Trip/media"))));
}

TEST_F(MediaUsageTest, aFailedConsolidationKeepsTheProjectFile)
{
    const QString a = footageFile(QStringLiteral("a.mov"));
    writeProject(QStringLiteral("Trip"), {a});
    // A file named `media` keeps the folder from being created, which makes the copy fail before
    // any reference can change.
    writeAll(project(QStringLiteral("Trip/media")), "a file where the folder belongs");
    const QByteArray before = readAll(document(QStringLiteral("Trip")));
    // Taken while the document is still valid, so the second half can use the entry after the
    // document has been broken.
    const Workspace::Entry trip = entry(QStringLiteral("Trip"));

    const Result<int> blocked = Workspace::consolidate(trip, fileURL(footage));
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().message.startsWith(QStringLiteral("Could not create the folder ")));
    EXPECT_EQ(readAll(document(QStringLiteral("Trip"))), before);

    // A document that cannot be read must be refused and left byte for byte, not replaced by a new
    // one.
    writeAll(document(QStringLiteral("Trip")), "{ not a project");
    EXPECT_FALSE(Workspace::consolidate(trip, fileURL(footage)));
    EXPECT_EQ(readAll(document(QStringLiteral("Trip"))), QByteArray("{ not a project"));
}

// The system's reason alone would not say which of the workspace's files could not be written.
TEST_F(MediaUsageTest, aProjectFileThatCannotBeWrittenIsNamed)
{
    writeProject(QStringLiteral("Trip"), {footageFile(QStringLiteral("a.mov"))});
    const QString file = document(QStringLiteral("Trip"));
    // Only the document is read-only; the project folder still takes files, so the failure comes
    // when the new references are saved.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    const fixtures::PermissionsBind bound;
    const Result<int> refused = Workspace::consolidate(entry(QStringLiteral("Trip")), fileURL(footage));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Could not write %1: Permission denied").arg(file));
}

TEST(LibraryLinkTest, aLibraryIsKnownByItsDatabaseAndItsOriginals)
{
    QTemporaryDir temporary;
    const QString library = temporary.filePath(QStringLiteral("Clips"));
    writeAll(library + QStringLiteral("/library.db"), "");
    // `originals` and `Originals` both exist, and only the lower-case one may lead to the library.
    // So the name has to match exactly, and being any folder beside the database is not enough.
    for (const char *folder : {"originals", "Originals", "other", "plain/originals"})
        ASSERT_TRUE(QDir(library).mkpath(QString::fromLatin1(folder)));
    // Has the right name, but there is no `library.db` in its parent.
    ASSERT_TRUE(QDir().mkpath(temporary.filePath(QStringLiteral("plain/originals"))));

    const struct
    {
        QString folder;
        std::optional<QString> library;
    } cases[] = {
        {library, library},
        {library + QStringLiteral("/originals"), library},
        {library + QStringLiteral("/./originals/"), library},
        {library + QStringLiteral("/Originals"), std::nullopt},
        {library + QStringLiteral("/other"), std::nullopt},
        {temporary.filePath(QStringLiteral("plain/originals")), std::nullopt},
    };
    for (const auto &row : cases) {
        const std::optional<QUrl> found = LibraryLink::library(fileURL(row.folder));
        EXPECT_EQ(found, row.library ? std::optional(fileURL(*row.library)) : std::nullopt)
            << row.folder.toStdString();
    }
    // The plain folder drops out, and the library and its originals both lead to `Clips`, which
    // must be listed once.
    const QList<QUrl> folders {fileURL(temporary.filePath(QStringLiteral("plain"))), fileURL(library),
                               fileURL(library + QStringLiteral("/originals"))};
    EXPECT_EQ(LibraryLink::libraries(folders), QList<QUrl> {fileURL(library)});
}

} // namespace
