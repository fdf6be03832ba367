/*
 * Checks the life of the recovery copy, from its writing by autosave to its restoring or
 * discarding by a later session. A copy has two halves, the file in the recovery folder and the
 * origin path in the preferences, and restoring compares them before it trusts the old location.
 * Both outlive a state, so a test plays the next program start by creating a second session beside
 * the first. For the same reason the tables clear or rewrite the copy between cases.
 */
#include "ProjectFileFixture.h"

#include "editor/files/Autosave.h"
#include "editor/files/ProjectFiles.h"
#include "editor/files/RecoveryFiles.h"
#include "editor/state/SessionHistory.h"
#include "media/MediaSession.h"
#include "model/project/ProjectDocument.h"
#include "platform/preferences/AppDefaults.h"

#include <QCoroTask>
#include <QStandardPaths>
#include <QTest>

namespace {

// Holds the path of the document the copy was made from, or an empty string for an untitled
// project.
const QString kOriginKey = QStringLiteral("recoveryOriginPath");

struct Autosave : ProjectFileTest
{
    QString recovery() const { return localPath(recoveryURL()); }
    // Returned as a raw variant so that a missing entry, which is invalid, can be told from the
    // empty path of an untitled project.
    QVariant origin() const { return AppDefaults::store().value(kOriginKey); }

    // A clip on the first track, or none, saved as `document` when one is named.
    void prepare(bool withClip, bool dirty, const std::optional<QString> &document = std::nullopt)
    {
        // Drops the location left by an earlier case, which would otherwise make an untitled case
        // look like a saved document.
        resetToUntitled(state);
        commit(withClip ? projectWith({mediaCopy("portrait.mp4", "a.mp4")})
                        : renamed(state.project(), 0, "Renamed"));
        if (document)
            ASSERT_TRUE(write(state, url(*document)));
        // Set last, so that neither the commit nor the write above decides the flag.
        state.isDirty.set(dirty);
    }
};

// An origin of nullopt in the table means that no copy may be written; an empty string means a
// copy of an untitled project.
TEST_F(Autosave, copiesOnlyADirtyProjectWithAClipThatIsNoWorkspaceProject)
{
    QDir().mkpath(path("Work/projects/Trip"));
    const struct
    {
        const char *name;
        bool withClip;
        bool dirty;
        std::optional<QString> document;
        std::optional<QString> origin;
    } cases[] = {
        {"clean", true, false, std::nullopt, std::nullopt},
        {"no clip", false, true, std::nullopt, std::nullopt},
        {"workspace project", true, true, "Work/projects/Trip/project.json", std::nullopt},
        {"untitled", true, true, std::nullopt, ""},
        {"document", true, true, "Reel.vsl", path("Reel.vsl")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.withClip, c.dirty, c.document);
        // Planted so that a skipped autosave can be recognised: the old copy must be neither
        // overwritten nor removed.
        writeAll(recovery(), "earlier copy");
        autosave(state);
        if (!c.origin) {
            EXPECT_EQ(readAll(recovery()), "earlier copy");
            EXPECT_FALSE(origin().isValid());
            continue;
        }
        EXPECT_EQ(origin().toString(), *c.origin);
        const Result<ProjectDocument> copy = ProjectDocument::read(readAll(recovery()));
        ASSERT_TRUE(copy.ok());
        EXPECT_EQ(copy->project.tracks, state.project().tracks);
        ASSERT_EQ(copy->assetRefs.size(), 1);
        // The copy lies in the recovery folder and not beside the document, so a media path
        // relative to the document would not resolve from there.
        EXPECT_TRUE(copy->assetRefs[0].path.startsWith('/')) << "absolute";
        clearRecovery();
    }
}

TEST_F(Autosave, theTimerCopiesADirtyProject)
{
    prepare(true, true);
    startAutosave(state, 20);
    // Waiting this way keeps the event loop running, which the timer needs in order to fire. The
    // 5000 ms are an upper limit, and the wait ends as soon as the file exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(recovery()); }, 5000));
    EXPECT_EQ(origin().toString(), "");
}

TEST_F(Autosave, aRestoreSessionAsksOnlyWhenACopyExists)
{
    restoreSession(state);
    EXPECT_FALSE(sessionHistory(state).recoveryPending());
    // The content is no valid project, yet the question is still raised: the presence of the file
    // decides, and its content matters only once a restore is asked for.
    writeAll(recovery(), "not even read");
    restoreSession(state);
    EXPECT_TRUE(sessionHistory(state).recoveryPending());
}

TEST_F(Autosave, restoreOpensTheCopyUnsavedAtItsOldLocation)
{
    const struct
    {
        const char *name;
        std::optional<QString> document;
    } cases[] = {{"document", "Reel.vsl"}, {"untitled", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prepare(true, true, c.document);
        // Made after the document was written, so the file on disk lacks this name until the
        // restored project is saved.
        commit(renamed(state.project(), 0, "Unsaved work"));
        autosave(state);
        const Project work = state.project();

        // Shares the preferences and the recovery folder with the first session, but has a project
        // and an undo history of its own.
        MediaSession nextSession;
        AppState &next = nextSession.state();
        sessionHistory(next).recoveryPending.set(true);
        QCoro::waitFor(restoreRecovery(next));
        EXPECT_FALSE(sessionHistory(next).recoveryPending());
        EXPECT_EQ(next.project(), work);
        EXPECT_EQ(next.projectURL(), c.document ? std::optional<QUrl>(url(*c.document)) : std::nullopt);
        EXPECT_TRUE(next.isDirty());
        EXPECT_FALSE(next.undoManager().canUndo());
        EXPECT_TRUE(QFileInfo::exists(recovery())) << "the copy stays until the work is saved";
        // Only the document case has a location to save to. Its save must reach the old file and
        // then remove the copy.
        if (c.document) {
            EXPECT_TRUE(fixtures::await(saveProject(next)));
            EXPECT_FALSE(QFileInfo::exists(recovery()));
            EXPECT_TRUE(readAll(path(*c.document)).contains("Unsaved work"));
        }
        clearRecovery();
    }
}

// The preferences and the copy disagree when the copy came from elsewhere or its writing was cut
// short: the location is not trusted, so a later save cannot overwrite another project.
TEST_F(Autosave, aCopyWhoseOriginDisagreesIsRestoredUntitled)
{
    prepare(true, true, "Reel.vsl");
    autosave(state);
    // Changes the preferences alone. The copy was made for Reel.vsl, so the two halves now name
    // different documents.
    AppDefaults::store().setValue(kOriginKey, path("Other.vsl"));

    MediaSession nextSession;
    AppState &next = nextSession.state();
    QCoro::waitFor(restoreRecovery(next));
    // The work itself is still recovered; just the location is dropped.
    EXPECT_EQ(next.project(), state.project());
    EXPECT_EQ(next.projectURL(), std::nullopt);
    EXPECT_TRUE(next.isDirty());
}

TEST_F(Autosave, aCopyThatCannotBeOpenedKeepsTheStateAndTheCopy)
{
    const QString gone = mediaCopy("portrait.mp4", "gone.mp4");
    commit(projectWith({gone}));
    autosave(state);
    // Removed after the autosave, so the copy is well formed but refers to media that is gone.
    QFile::remove(gone);
    const struct
    {
        // An empty replacement keeps the real copy for the first case. The corrupt case overwrites
        // it and therefore has to come last.
        const char *name;
        QByteArray replacement;
    } cases[] = {{"missing media", {}}, {"corrupt", "{\"version\": 5, \"project\": "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.replacement.isEmpty())
            writeAll(recovery(), c.replacement);
        MediaSession nextSession;
        AppState &next = nextSession.state();
        // A marker: a restore that failed halfway would replace or clear this location.
        next.projectURL.set(url("Before.vsl"));
        QCoro::waitFor(restoreRecovery(next));
        EXPECT_TRUE(next.errorMessage().has_value());
        EXPECT_EQ(next.projectURL(), url("Before.vsl"));
        EXPECT_FALSE(next.isDirty());
        EXPECT_TRUE(QFileInfo::exists(recovery()));
    }
}

TEST_F(Autosave, discardRemovesTheCopyAndReopensTheLastProjectWhenItIsThere)
{
    prepare(true, false, "Last.vsl");
    const Project last = state.project();
    const struct
    {
        const char *name;
        std::optional<QString> lastProject;
        bool reopens;
    } cases[] = {{"present", path("Last.vsl"), true},
                 {"deleted", path("Deleted.vsl"), false},
                 {"unset", std::nullopt, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in every round, since autosave skips a clean project and there would be no copy
        // to discard.
        state.isDirty.set(true);
        autosave(state);
        ASSERT_TRUE(QFileInfo::exists(recovery()));
        if (c.lastProject)
            AppDefaults::store().setValue("lastProjectPath", *c.lastProject);
        else
            AppDefaults::store().remove("lastProjectPath");

        MediaSession nextSession;
        AppState &next = nextSession.state();
        sessionHistory(next).recoveryPending.set(true);
        // Taken before the discard, because without a last project to reopen the state must keep
        // exactly the project it started with.
        const Project fresh = next.project();
        QCoro::waitFor(discardRecovery(next));
        EXPECT_FALSE(sessionHistory(next).recoveryPending());
        EXPECT_FALSE(QFileInfo::exists(recovery()));
        EXPECT_FALSE(origin().isValid());
        EXPECT_EQ(next.project(), c.reopens ? last : fresh);
        EXPECT_EQ(next.projectURL(), c.reopens ? std::optional<QUrl>(url("Last.vsl")) : std::nullopt);
        // A last project that was deleted is passed over silently and is not reported as an error.
        EXPECT_FALSE(next.errorMessage().has_value());
    }
    AppDefaults::store().remove("lastProjectPath");
}

// The profile name is appended to a fixed prefix, so ".." becomes the ordinary folder name
// "profile..." and cannot step up to the parent folder.
TEST(RecoveryFolder, eachProfileKeepsAFolderOfItsOwn)
{
    const QString plain = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Vistrel/Recovery");
    const struct
    {
        std::optional<QString> profile;
        QString folder;
    } cases[] = {{std::nullopt, plain}, {"work", plain + "/profile.work"}, {"..", plain + "/profile..."}};
    for (const auto &c : cases)
        EXPECT_EQ(RecoveryFiles::folder(c.profile), c.folder);
    EXPECT_EQ(localPath(recoveryURL()), plain + "/recovery.vsl") << "no profile in this suite";
    EXPECT_TRUE(QFileInfo(plain).isDir()) << "asking for the copy's place makes its folder";
}

} // namespace
