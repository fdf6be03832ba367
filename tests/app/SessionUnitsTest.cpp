// The units of a running editor are named members of their owner: every library's are listed for
// the state before its start-up reads the launch switches, each library's from their making until
// they go, the later ones going first, and a library whose units nobody made, or that have gone,
// stops the program at their first use, naming them.
#include "app/Session.h"
#include "media/MediaSession.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The libraries whose units `state` lists, in the order of the libraries.
QStringList listedUnits(const AppState &state)
{
    const StateUnits &units = stateUnits(state);
    const QList<std::pair<QString, bool>> libraries {
        {QStringLiteral("EditorUnits"), units.editor != nullptr},
        {QStringLiteral("MediaUnits"), units.media != nullptr},
        {QStringLiteral("TextUnits"), units.texts != nullptr},
        {QStringLiteral("SubtitleUnits"), units.subtitles != nullptr},
        {QStringLiteral("TemplateUnits"), units.templates != nullptr},
        {QStringLiteral("TimelineUnits"), units.timeline != nullptr},
        {QStringLiteral("ExportUnits"), units.export_ != nullptr},
        {QStringLiteral("RecordingUnits"), units.recording != nullptr},
        {QStringLiteral("WorkspaceUnits"), units.workspace != nullptr},
    };
    QStringList listed;
    for (const auto &[name, made] : libraries) {
        if (made)
            listed << name;
    }
    return listed;
}

TEST(SessionUnits, theProgramListsEveryLibrarysUnitsForItsState)
{
    Session session;
    EXPECT_EQ(listedUnits(session.state()),
              (QStringList {"EditorUnits", "MediaUnits", "TextUnits", "SubtitleUnits", "TemplateUnits",
                            "TimelineUnits", "ExportUnits", "RecordingUnits", "WorkspaceUnits"}));
    EXPECT_FALSE(voiceoverRecorder(session.state()).isRecording()) << "made, but no device is open";
    EXPECT_FALSE(exporter(session.state()).isExporting());
}

// What the last units of a state saw listed as they were made and as they went.
QStringList listedAtProbesMaking;
QStringList listedAtProbesEnd;

struct Probe
{
    explicit Probe(AppState &state)
        : state(state)
    {
        listedAtProbesMaking = listedUnits(state);
    }
    ~Probe() { listedAtProbesEnd = listedUnits(state); }

    AppState &state;
};

TEST(SessionUnits, unitsMadeLaterGoFirstAndAllAreMadeBeforeTheLaunch)
{
    struct NotedLaunch : ProgramPort
    {
        QStringList listedAtLaunch;
        void handleLaunchEnvironment(AppState &state) override { listedAtLaunch = listedUnits(state); }
    } program;
    MediaServices media;
    const QStringList made {"EditorUnits", "MediaUnits", "ExportUnits"};
    {
        const StateWith<EditorUnits, MediaUnits, ExportUnits, Probe> owned(
            EditorPorts {media, EditorPorts::none().workspace, program});
        EXPECT_EQ(listedAtProbesMaking, made);
        EXPECT_EQ(program.listedAtLaunch, made);
    }
    EXPECT_EQ(listedAtProbesEnd, made) << "the units made before the last are still there as it goes";
}

TEST(SessionUnits, aLibrarysUnitsAreListedOnlyWhileTheyLive)
{
    MediaSession session;
    AppState &state = session.state();
    {
        const ExportUnits units(state);
        EXPECT_EQ(&exportState(state), &units.values);
    }
    EXPECT_EQ(listedUnits(state), (QStringList {"EditorUnits", "MediaUnits"}));
}

TEST(SessionUnits, unitsNobodyMadeOrThatHaveGoneStopTheProgramNamingThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QList<std::pair<std::function<void(AppState &)>, std::string>> uses {
        {[](AppState &state) { exportState(state); }, "No ExportUnits were made for this state"},
        {[](AppState &state) {
             {
                 const WorkspaceUnits gone(state);
             }
             workspaceState(state);
         },
         "No WorkspaceUnits were made for this state"},
    };
    for (const auto &[use, message] : uses) {
        EXPECT_DEATH(
            {
                MediaSession session;
                use(session.state());
            },
            message);
    }
}

} // namespace
