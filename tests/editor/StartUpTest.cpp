// The editor state's start-up: the black filler arrives in the background, and the recovery check
// and autosave run only when no automation or test runner started the process.
#include "editor/StartUp.h"
#include "editor/files/Autosave.h"
#include "editor/state/AppState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/TestRun.h"
#include "media/AssetServices.h"
#include "media/MediaSession.h"
#include "render/media/AssetStore.h"
#include "render/media/LoadedAsset.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char *const runnerKey = "XCTestConfigurationFilePath";

TEST(StartUp, theBlackFillerArrivesInTheBackground)
{
    MediaSession session;
    AppState &state = session.state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).filler().has_value(); }, 60000))
        << state.errorMessage().value_or(QString()).toStdString();
    const MediaAsset &media = assets(state).filler()->media;
    EXPECT_EQ(media.displayName, QStringLiteral("Black"));
    EXPECT_EQ(media.kind, MediaKind::image);
    EXPECT_EQ(media.duration, 60);
    EXPECT_TRUE(assets(state).filler()->videoTrack.has_value());
    EXPECT_FALSE(state.errorMessage().has_value());
}

struct UnattendedCase
{
    const char *key; // nullptr: nothing set, a person started the editor
    const char *value;
    bool unattended;
};

void PrintTo(const UnattendedCase &row, std::ostream *out)
{
    *out << (row.key ? row.key : "nothingSet");
}

class StartUpSkipRules : public ::testing::TestWithParam<UnattendedCase>
{
protected:
    void SetUp() override
    {
        // Settle the cached test-runner answer while the runner's variable is still there.
        ASSERT_TRUE(isTesting());
        m_runnerValue = qgetenv(runnerKey);
        qunsetenv(runnerKey);
        if (GetParam().key)
            qputenv(GetParam().key, GetParam().value);
        QFile recovery(recoveryURL().toLocalFile());
        ASSERT_TRUE(recovery.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        QFile::remove(recoveryURL().toLocalFile());
        if (GetParam().key)
            qunsetenv(GetParam().key);
        qputenv(runnerKey, m_runnerValue);
    }

    QByteArray m_runnerValue;
};

TEST_P(StartUpSkipRules, recoveryAndAutosaveOnlyForAPersonsLaunch)
{
    MediaSession session;
    AppState &state = session.state();
    EXPECT_EQ(launchedUnattended(), GetParam().unattended);
    EXPECT_EQ(sessionHistory(state).recoveryPending(), !GetParam().unattended);
    const QTimer &timer = autosaveTimer(state);
    EXPECT_EQ(timer.isActive(), !GetParam().unattended);
    if (timer.isActive())
        EXPECT_EQ(timer.interval(), 30000);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StartUpSkipRules,
    ::testing::Values(UnattendedCase {nullptr, nullptr, false}, UnattendedCase {"VISTREL_AUTOLOAD", "", true},
                      // Empty, so that no export starts inside the test process; it still counts as present.
                      UnattendedCase {"VISTREL_AUTOEXPORT", "", true},
                      UnattendedCase {"XCTestConfigurationFilePath", "", true},
                      UnattendedCase {"XCTestSessionIdentifier", "", true}));

} // namespace
