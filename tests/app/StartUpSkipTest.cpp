// A run started by automation or a test runner does no recovery check and no autosave; a run a
// person started does. The recovery check is the cheap thing to see from outside: it looks into
// the profile's recovery folder, making it, while a skipped run never touches it. The children
// run side by side, and each says when its start-up, the check included, is through.
#include "fixtures/EditorProcess.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString recoveryFolder = QStringLiteral("XDG_DATA_HOME/Vistrel/Recovery");
constexpr int startUpTimeoutMs = 60000;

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

    ASSERT_TRUE(person.waitForStartUp(startUpTimeoutMs)) << person.stop().standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(person.path(recoveryFolder)));
    for (std::size_t i = 0; i < unattended.size(); ++i) {
        SCOPED_TRACE(skipping[i].keys().first().toStdString());
        EXPECT_TRUE(unattended[i]->waitForStartUp(startUpTimeoutMs))
            << unattended[i]->stop().standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(unattended[i]->path(recoveryFolder)));
    }
}

} // namespace
