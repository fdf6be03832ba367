// The track header column offscreen over 200 tracks of every kind, 900 points tall: the time to
// lay it out after a project change (one track renamed) and after a flag toggle (one track muted),
// both less the same change with no column; the time of a scroll step against moving the same
// headers and menu alone (goal: within 2×); and the header widgets made by each kind of step
// (goal: none after the first layout unless a track is added).

#include "BestTime.h"
#include "editor/commands/AddTrackCommand.h"
#include "editor/state/AppState.h"
#include "media/MediaSession.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "timeline/widgets/TrackHeaderRow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, RecordingUnits>;

constexpr int trackCount = 200;
constexpr int runs = 30;
constexpr int scrollSteps = 200;
constexpr double scrollStep = 37;

Project benchProject()
{
    Project project;
    const TrackKind kinds[] = {TrackKind::video, TrackKind::audio, TrackKind::text, TrackKind::subtitles};
    for (int i = 0; i < trackCount; ++i) {
        const TrackKind kind = kinds[i % 4];
        project.addTrack(kind, trackKindName(kind) + QStringLiteral(" %1").arg(i), project.tracks.size());
        if (i % 5 == 0)
            project.tracks.last().volume = 0.8f;
        if (kind == TrackKind::subtitles)
            project.tracks.last().subtitles = SubtitleData {};
    }
    return project;
}

Project changed(Project project, int round, bool flag)
{
    Track &track = project.tracks[(round * 7) % trackCount];
    if (flag)
        track.isMuted = !track.isMuted;
    else
        track.name += QLatin1Char('x');
    return project;
}

// Best time of one change applied to the state, alternating with its undoing, in milliseconds.
double changeMs(AppState &state, bool flag)
{
    const Project base = state.project();
    int round = 0;
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const Project next = changed(base, round++, flag);
        best = std::min(best, bestSeconds(1, [&] { state.liveEdit(next, QStringLiteral("Change"), false); }));
        state.liveEdit(base, QStringLiteral("Change"), false);
    }
    return best * 1000;
}

double scrollMs(AppState &state)
{
    return bestSeconds(runs,
                       [&] {
                           for (int i = 1; i <= scrollSteps; ++i)
                               state.timelineScrollY.set(i * scrollStep);
                           state.timelineScrollY.set(0);
                       })
        * 1000 / (scrollSteps + 1);
}

// The same headers and menu moved by hand, to where the scroll steps put them.
double movesMs(const TrackHeaderColumn &column)
{
    const QList<TrackHeaderRow *> headers = column.headers();
    QList<int> tops;
    for (const TrackHeaderRow *header : headers)
        tops.append(header->y());
    const int menuTop = column.addTrackButton()->y();
    const auto place = [&](int scroll) {
        for (qsizetype h = 0; h < headers.size(); ++h)
            headers[h]->move(8, tops[h] - scroll);
        column.addTrackButton()->move(14, menuTop - scroll);
    };
    return bestSeconds(runs,
                       [&] {
                           for (int i = 1; i <= scrollSteps; ++i)
                               place(int(i * scrollStep));
                           place(0);
                       })
        * 1000 / (scrollSteps + 1);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSession session;
    AppState &state = session.state();
    state.setTimelineHeight(AppState::maxTimelineHeight);
    state.commitEdit(benchProject(), QStringLiteral("Setup"), std::nullopt, false);
    const double renameBare = changeMs(state, false);
    const double toggleBare = changeMs(state, true);

    const double firstMs = bestSeconds(1, [&] { TrackHeaderColumn(state).show(); }) * 1000;
    TrackHeaderColumn column(state);
    column.show();
    QCoreApplication::processEvents();
    const qint64 made = column.headersMade();

    const double renameWith = changeMs(state, false);
    const qint64 afterRename = column.headersMade();
    const double toggleWith = changeMs(state, true);
    const qint64 afterToggle = column.headersMade();
    const double scroll = scrollMs(state);
    const qint64 afterScroll = column.headersMade();
    const double moves = movesMs(column);
    addTrack(state, NewTrack {TrackKind::audio});
    const qint64 afterAdd = column.headersMade();

    std::printf("%d tracks, column %d x %d points\n", trackCount, column.width(), column.height());
    std::printf("first layout (making every header):      %8.3f ms, %lld headers made\n", firstMs,
                static_cast<long long>(made));
    std::printf("layout after a project change (rename):  %8.4f ms (%.4f with the column, %.4f without), "
                "%lld headers made over %d changes\n",
                renameWith - renameBare, renameWith, renameBare, static_cast<long long>(afterRename - made),
                2 * runs);
    std::printf("layout after a flag toggle (mute):       %8.4f ms (%.4f with the column, %.4f without), "
                "%lld headers made over %d toggles\n",
                toggleWith - toggleBare, toggleWith, toggleBare,
                static_cast<long long>(afterToggle - afterRename), 2 * runs);
    std::printf("scroll step:                             %8.4f ms, %lld headers made over %d steps\n",
                scroll, static_cast<long long>(afterScroll - afterToggle), runs * (scrollSteps + 1));
    std::printf("the same widgets moved alone:            %8.4f ms  (scroll step %.2fx; goal within 2x)\n",
                moves, scroll / moves);
    std::printf("adding a track:                          %lld header made\n",
                static_cast<long long>(afterAdd - afterScroll));
    return 0;
}
