// Copies of a video's media handed out: one file onto a chosen target, every file into a folder
// under free numbered names, and the failures that must never cost the user a file.
#include "workspace/media/MediaExport.h"
#include "FullDisk.h"
#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "fixtures/Builders.h"
#include "fixtures/PermissionsBind.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QTemporaryDir>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Each test gets its own temporary folder and a session whose dialog service is swapped for a
// scripted one. A test writes its files, queues an answer to the coming panel, waits for the
// export coroutine to finish, then checks the bytes on disk and the error the state holds.
struct MediaExportTest : testing::Test
{
    QTemporaryDir temporary;
    Session session;
    // A reference into `session`, so `session` has to stay declared above it.
    AppState &state = session.state();
    // Not owned: the constructor hands the service to the state, and this pointer is kept so that
    // tests can queue answers and look at what was asked.
    ScriptedDialogService *dialogs = nullptr;

    MediaExportTest()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        // Taken before the move, after which `scripted` is null.
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
    }

    QString path(const QString &relative) const { return temporary.filePath(relative); }
    // A file of these bytes, its folders made.
    QString file(const QString &relative, const QByteArray &bytes)
    {
        writeAll(path(relative), bytes);
        return path(relative);
    }
    static MediaAsset asset(const QString &file)
    {
        // The display name is the file's own name, which the tests expect in the save panel and in
        // error messages. The file need not exist, and the failure tests rely on that.
        MediaAsset made = make::asset(MediaKind::video, 1, QFileInfo(file).fileName());
        made.url = made.playbackURL = QUrl::fromLocalFile(file);
        return made;
    }
    QStringList names(const QString &folder) const
    {
        // Hidden files are listed too, so a leftover temporary file with a leading dot would show
        // up in the comparisons.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Empty when there is no error, so a prefix check on it fails in the ordinary way and no empty
    // optional is dereferenced.
    QString error() const { return state.errorMessage().value_or(QString()); }
};

TEST_F(MediaExportTest, aChosenTargetIsReplacedAndAFileExportedOntoItselfIsKept)
{
    const QString source = file(QStringLiteral("Trip/media/clip.mov"), "new bytes");
    const QString target = file(QStringLiteral("out/clip.mov"), "old bytes");
    dialogs->answerSave(target);
    QCoro::waitFor(MediaExport::exportFile(state, asset(source)));
    EXPECT_EQ(readAll(target), QByteArray("new bytes"));
    EXPECT_EQ(names(QStringLiteral("out")), QStringList {QStringLiteral("clip.mov")});
    // `get_if` gives null if the first request was another kind of panel, and the ASSERT stops the
    // test before the pointer is used.
    const auto *panel = std::get_if<SavePanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->fileName, QStringLiteral("clip.mov"));

    // The link makes Trip reachable by a second path, so the same file has two spellings that a
    // comparison of path text would take for two files.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("Trip")), path(QStringLiteral("Linked"))));
    // A copy that cleared its target first would destroy its own source here. The bytes are
    // checked after each spelling, and the folder listing below shows that no second file was left
    // beside the source.
    for (const QString &itself : {source, path(QStringLiteral("Linked/media/clip.mov"))}) {
        dialogs->answerSave(itself);
        QCoro::waitFor(MediaExport::exportFile(state, asset(source)));
        EXPECT_EQ(readAll(source), QByteArray("new bytes")) << itself.toStdString();
    }
    EXPECT_EQ(names(QStringLiteral("Trip/media")), QStringList {QStringLiteral("clip.mov")});
    EXPECT_FALSE(state.errorMessage());

    dialogs->answerSave(std::nullopt);
    QCoro::waitFor(MediaExport::exportFile(state, asset(source)));
    EXPECT_EQ(readAll(target), QByteArray("new bytes"));
}

TEST_F(MediaExportTest, aCopyThatFailsLeavesTheTargetAsItWasAndSaysWhy)
{
    const QString target = file(QStringLiteral("out/clip.mov"), "keep me");
    // Nothing creates the `gone` folder, so the source cannot be read, while the target does exist
    // and has content to lose.
    const QString missing = path(QStringLiteral("gone/clip.mov"));
    dialogs->answerSave(target);
    QCoro::waitFor(MediaExport::exportFile(state, asset(missing)));
    EXPECT_TRUE(error().startsWith(QStringLiteral("Could not export clip.mov: "))) << error().toStdString();
    EXPECT_EQ(readAll(target), QByteArray("keep me"));

    const QString big = file(QStringLiteral("big.mov"), QByteArray(256 * 1024, 'x'));
    // The lambda limits `full` to the one call: it is destroyed on return, before the checks read
    // the folder, and only the result comes out.
    const Result<void> copied = [&] {
        const FullDisk full;
        return MediaExport::copyOver(big, target);
    }();
    ASSERT_FALSE(copied);
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
    EXPECT_EQ(names(QStringLiteral("out")), QStringList {QStringLiteral("clip.mov")}) << "no partial copy";

    // Without write permission on the folder no entry can be added, renamed or removed in it,
    // although the target file's own permissions are unchanged.
    QFile::setPermissions(path(QStringLiteral("out")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Result<void> refused = [&] {
        const fixtures::PermissionsBind bound;
        return MediaExport::copyOver(big, target);
    }();
    // Given back before the checks, so that the temporary folder can be deleted at the end
    // whatever they find.
    QFile::setPermissions(path(QStringLiteral("out")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(refused);
    EXPECT_EQ(readAll(target), QByteArray("keep me"));
}

TEST_F(MediaExportTest, exportAllNumbersTakenNamesAndNeverReplacesAFile)
{
    for (const char *taken : {"clip.mov", "clip 2.mov", "notes", ".hidden", "a.b.mov"})
        file(QStringLiteral("out/") + QString::fromLatin1(taken), "taken");
    // Each source holds its own relative path as its bytes, so a written file tells which source
    // it came from. The number goes before the last suffix, as in "a.b 2.mov", and after the whole
    // name for "notes" and ".hidden". The order matters: Trip/clip.mov finds "clip.mov" and "clip
    // 2.mov" taken and becomes "clip 3.mov", so the later Other/clip.mov has to become "clip
    // 4.mov".
    const struct
    {
        const char *source;
        const char *written;
    } rows[] = {
        {"Trip/clip.mov", "clip 3.mov"}, {"Trip/notes", "notes 2"},       {"Trip/.hidden", ".hidden 2"},
        {"Trip/a.b.mov", "a.b 2.mov"},   {"Trip/fresh.wav", "fresh.wav"}, {"Other/clip.mov", "clip 4.mov"},
    };
    QList<MediaAsset> assets;
    for (const auto &row : rows)
        assets << asset(file(QString::fromLatin1(row.source), row.source));
    dialogs->answerOpen({path(QStringLiteral("out"))});
    QCoro::waitFor(MediaExport::exportAll(state, assets));
    EXPECT_FALSE(state.errorMessage());
    for (const auto &row : rows)
        EXPECT_EQ(readAll(path(QStringLiteral("out/") + QString::fromLatin1(row.written))),
                  QByteArray(row.source))
            << row.written;
    EXPECT_EQ(readAll(path(QStringLiteral("out/clip.mov"))), QByteArray("taken"));
    // The five files that were there and the six copies: had a copy replaced another file, the
    // count would be lower.
    EXPECT_EQ(names(QStringLiteral("out")).size(), 11);

    const auto *panel = std::get_if<OpenPanelRequest>(&dialogs->asked().first());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->choosesDirectories && panel->createsDirectories);
    EXPECT_EQ(panel->prompt, QStringLiteral("Export Here"));
    EXPECT_EQ(panel->message,
              QStringLiteral("Copies of every file this video uses go into the chosen folder."));
}

TEST_F(MediaExportTest, exportAllGoesOnPastFailuresAndShowsTheLastOne)
{
    // The good file stands between two failing ones, so stopping at the first failure would leave
    // the folder empty, and keeping the first message would name first.mov.
    const QList<MediaAsset> assets {asset(path(QStringLiteral("gone/first.mov"))),
                                    asset(file(QStringLiteral("Trip/kept.mov"), "kept")),
                                    asset(path(QStringLiteral("gone/last.mov")))};
    dialogs->answerOpen({path(QStringLiteral("out"))});
    QDir().mkpath(path(QStringLiteral("out")));
    QCoro::waitFor(MediaExport::exportAll(state, assets));
    EXPECT_TRUE(error().startsWith(QStringLiteral("Could not export last.mov: "))) << error().toStdString();
    EXPECT_EQ(names(QStringLiteral("out")), QStringList {QStringLiteral("kept.mov")});

    // Cleared so that the message of the first run is not taken for one of the second. No answer
    // is queued for the second run, which the scripted service treats as a cancelled panel.
    state.errorMessage.set(std::nullopt);
    QCoro::waitFor(MediaExport::exportAll(state, assets));
    EXPECT_FALSE(state.errorMessage()) << "a cancelled panel copies nothing";
    EXPECT_EQ(names(QStringLiteral("out")), QStringList {QStringLiteral("kept.mov")});
}

} // namespace
