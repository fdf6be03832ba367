// The editor state binding its style stores, transcription settings and transcript cache to a
// workspace folder laid out as set-up makes it, and back.

#include "subtitles/WorkspaceSettings.h"
#include "SubtitlesSession.h"
#include "editor/state/AppState.h"
#include "fixtures/Files.h"
#include "media/StyleStores.h"
#include "platform/preferences/AppDefaults.h"
#include "styles/StyleFile.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/TranscriptCache.h"
#include "subtitles/TranscriptionSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Each test gets its own session and its own temporary folder, so nothing a test writes there is
// seen by the next one.
struct WorkspaceSettingsTest : testing::Test
{
    SubtitlesSession session;
    // A reference into the session above, so it must stay declared after it: members are
    // initialised in the order they are declared.
    AppState &state = session.state();
    QTemporaryDir workspace;

    void SetUp() override
    {
        // A folder that can't be made is a fatal failure here, and GoogleTest then skips the
        // test's body.
        for (const char *folder :
             {"projects", "settings", "cache/frames", "cache/transcripts", "cache/reels"})
            ASSERT_TRUE(QDir(workspace.path()).mkpath(QString::fromLatin1(folder)));
    }
    // Runs while the temporary folder still exists. The transcript cache's directory is static, so
    // a test that left it attached would hand the next one a path into a deleted folder. The first
    // test has detached already, so detaching twice has to work.
    void TearDown() override { detachSettings(state); }

    QString settingsFile(const char *name) const
    {
        return QDir(workspace.path()).filePath(QStringLiteral("settings/") + QString::fromLatin1(name));
    }
};

TEST_F(WorkspaceSettingsTest, attachingWritesTheThreeSettingsFilesAndMovesTheCache)
{
    attachSettings(state, workspace.path());
    EXPECT_EQ(StyleFile::decoded(readAll(settingsFile("caption-styles.json"))).value().styles,
              captionStyles(state).styles());
    EXPECT_EQ(StyleFile::decoded(readAll(settingsFile("text-styles.json"))).value().styles,
              textStyles(state).styles());
    EXPECT_EQ(TranscriptionSettings::Values::decoded(readAll(settingsFile("transcription.json"))),
              transcription(state).values());
    EXPECT_EQ(TranscriptCache::directory(),
              QDir(workspace.path()).filePath(QStringLiteral("cache/transcripts")));
    // Attaching has just written the files, and those writes must not count as changes from
    // outside.
    EXPECT_FALSE(reloadSettings(state)) << "the stores' own writes";

    detachSettings(state);
    EXPECT_EQ(TranscriptCache::directory(), TranscriptCache::defaultDirectory());
    EXPECT_FALSE(captionStyles(state).fileURL().has_value());
    EXPECT_FALSE(textStyles(state).fileURL().has_value());
    EXPECT_FALSE(transcription(state).fileURL().has_value());
}

TEST_F(WorkspaceSettingsTest, aChangedFileOnDiskIsReloadedIntoItsStore)
{
    attachSettings(state, workspace.path());
    const struct
    {
        const char *file;
        // Both functions capture by reference and run only in the loop below, after attaching, so
        // they see the stores as they are then.
        std::function<void()> change;
        std::function<bool()> applied;
    } cases[] = {
        {"text-styles.json",
         [&] {
             // A copy is changed and written straight to disk; the store keeps the old name until
             // the reload, so `applied` can only hold through the file.
             QList<CaptionStyle> styles = textStyles(state).styles();
             styles.first().name = QStringLiteral("Renamed outside");
             writeAll(settingsFile("text-styles.json"), *StyleFile {std::nullopt, styles}.encoded());
         },
         [&] { return textStyles(state).styles().first().name == QStringLiteral("Renamed outside"); }},
        {"transcription.json",
         [&] {
             TranscriptionSettings::Values values = transcription(state).values();
             values.maxWordsPerBar = 9;
             writeAll(settingsFile("transcription.json"), *values.encoded());
         },
         [&] { return transcription(state).maxWordsPerBar() == 9; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        c.change();
        EXPECT_TRUE(reloadSettings(state));
        EXPECT_TRUE(c.applied());
        // The reload before this one took the file in, so a second one with no new write finds
        // nothing to do.
        EXPECT_FALSE(reloadSettings(state));
    }
}

} // namespace
