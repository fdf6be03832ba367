// A run started by automation or a test runner does no recovery check and no autosave; a run a
// person started does. The recovery check is the cheap thing to see from outside: it looks into
// the profile's recovery folder, making it, while a skipped run never touches it. The children
// run side by side, and the run without any of the variables shows when start-up is through.
#include "EditorProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString recoveryFolder = QStringLiteral("XDG_DATA_HOME/Vistrel/Recovery");

// How long the file took to appear; nothing when it did not within the time.
std::optional<qint64> waitForFile(const QString &path, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() > timeoutMs)
            return std::nullopt;
        QThread::msleep(50);
    }
    return clock.elapsed();
}

TEST(StartUpSkip, anyLaunchVariableEvenEmptySkipsTheRecoveryCheck)
{
    const QList<EditorProcess::Variables> skipping {
        {{QStringLiteral("VISTREL_AUTOLOAD"), QString()}},
        {{QStringLiteral("VISTREL_AUTOEXPORT"), QString()}},
        {{QStringLiteral("XCTestConfigurationFilePath"), QString()}},
        {{QStringLiteral("XCTestSessionIdentifier"), QStringLiteral("session")}},
    };
    EditorProcess person;
    ASSERT_TRUE(person.start());
    std::vector<std::unique_ptr<EditorProcess>> unattended;
    for (const EditorProcess::Variables &variables : skipping) {
        unattended.push_back(std::make_unique<EditorProcess>(variables));
        ASSERT_TRUE(unattended.back()->start());
    }

    const std::optional<qint64> startUp = waitForFile(person.path(recoveryFolder), 60000);
    ASSERT_TRUE(startUp) << person.stop().standardError.toStdString();
    // The others started together; they get as long again, and at least a second, as a margin.
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(*startUp, 1000)));
    for (std::size_t i = 0; i < unattended.size(); ++i) {
        SCOPED_TRACE(skipping[i].keys().first().toStdString());
        EXPECT_TRUE(unattended[i]->running()) << unattended[i]->stop().standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(unattended[i]->path(recoveryFolder)));
    }
}

} // namespace
