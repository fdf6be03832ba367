// Every unit a running editor keeps for its state is made as the state starts, before its start-up
// reads the launch switches (which reach the export, the workspace and the subtitles at once); a
// state made without a library's units stops at the first use of one, naming it.
#include "account/AISettings.h"
#include "app/ProgramServices.h"
#include "editor/files/Autosave.h"
#include "editor/state/AppState.h"
#include "editor/state/AttachedServices.h"
#include "export/ExportState.h"
#include "media/MediaServices.h"
#include "media/MediaSession.h"
#include "recording/RecordingState.h"
#include "render/Exporter.h"
#include "subtitles/SubtitleState.h"
#include "subtitles/TranscriptionSettings.h"
#include "templates/ReelCloner.h"
#include "texts/CaptionLookup.h"
#include "timeline/ThumbnailCache.h"
#include "timeline/WaveformStore.h"
#include "viewer/InputMonitor.h"
#include "viewer/VoiceoverRecorder.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceServices.h"
#include "workspace/state/WorkspaceState.h"

#include <gtest/gtest.h>

namespace {

// The units each library keeps for a state, by name, and whether `services` holds each.
QStringList missingUnits(const AttachedServices &services)
{
    const QList<std::pair<QString, bool>> units {
        {QStringLiteral("AutosaveTimer"), services.find<AutosaveTimer>() != nullptr},
        {QStringLiteral("CaptionLookup"), services.find<CaptionLookup>() != nullptr},
        {QStringLiteral("SubtitleState"), services.find<SubtitleState>() != nullptr},
        {QStringLiteral("TranscriptionSettings"), services.find<TranscriptionSettings>() != nullptr},
        {QStringLiteral("AISettings"), services.find<AISettings>() != nullptr},
        {QStringLiteral("ReelCloner"), services.find<ReelCloner>() != nullptr},
        {QStringLiteral("ThumbnailCache"), services.find<ThumbnailCache>() != nullptr},
        {QStringLiteral("WaveformStore"), services.find<WaveformStore>() != nullptr},
        {QStringLiteral("ExportState"), services.find<ExportState>() != nullptr},
        {QStringLiteral("Exporter"), services.find<Exporter>() != nullptr},
        {QStringLiteral("RecordingState"), services.find<RecordingState>() != nullptr},
        {QStringLiteral("VoiceoverRecorder"), services.find<VoiceoverRecorder>() != nullptr},
        {QStringLiteral("InputMonitor"), services.find<InputMonitor>() != nullptr},
        {QStringLiteral("WorkspaceState"), services.find<WorkspaceState>() != nullptr},
        {QStringLiteral("ProjectWatch"), services.find<ProjectWatch>() != nullptr},
    };
    QStringList missing;
    for (const auto &[name, made] : units) {
        if (!made)
            missing << name;
    }
    return missing;
}

TEST(SessionUnits, everyUnitIsMadeBeforeTheLaunchSwitchesAreRead)
{
    struct LookingProgram : ProgramServices
    {
        std::optional<QStringList> missingAtLaunch;
        void handleLaunchEnvironment(AppState &state) override
        {
            missingAtLaunch = missingUnits(attached(state));
            ProgramServices::handleLaunchEnvironment(state);
        }
    } program;
    MediaServices media;
    WorkspaceServices workspace;
    AppState state(EditorPorts {media, workspace, program});
    ASSERT_TRUE(program.missingAtLaunch.has_value());
    EXPECT_EQ(*program.missingAtLaunch, QStringList());
    EXPECT_FALSE(voiceoverRecorder(state).isRecording()) << "made, but no device is open";
    EXPECT_FALSE(exporter(state).isExporting());
}

TEST(SessionUnits, aStateWithoutALibrarysUnitsStopsAtTheirFirstUseNamingThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MediaSession session;
            exportState(session.state());
        },
        "No .*ExportState was made as the state started");
}

} // namespace
