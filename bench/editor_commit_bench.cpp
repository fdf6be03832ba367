// Commits, undoes and redoes one-clip edits on projects of 5,000 and 60,000 clips on 20 tracks and of
// 60,000 clips on one track, and measures the memory that 200 undo steps hold against that of
// whole-project copies (what the steps would hold if an edit copied every clip of its track).

#include "FoundationProject.h"
#include "SmokeRun.h"
#include "editor/state/AppState.h"
#include "media/MediaSession.h"
#include "platform/UndoManager.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Both the length of the commit loops and the divisor of every per-step figure, undo and redo
// included.
constexpr int kSteps = 200;

// Bytes in blocks malloc has handed out and not got back. The difference between two readings is
// what the code between them still holds; temporaries already freed drop out.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// A copy that shares no storage with the original: what a snapshot would cost without sharing.
Project deepCopy(const Project &project)
{
    Project copy = project;
    for (Track &track : copy.tracks)
        track.clips = ClipList(track.clips.cbegin(), track.clips.cend());
    return copy;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The phases depend on their order: the commits fill the undo stack, undo empties it, redo brings
// the edits back, and the no-change commits then run against that final state.
void measure(int trackCount, int clipsPerTrack)
{
    MediaSession session;
    AppState &state = session.state();
    state.adoptProject(clipGridProject(trackCount, clipsPerTrack));

    const size_t beforeCopy = heapInUse();
    // Stays alive to the end of the function, so its bytes are in both readings around the steps
    // and cancel out.
    const Project whole = deepCopy(state.project());
    const double wholeBytes = double(heapInUse() - beforeCopy);
    // Every track has the same number of clips, so an even share is the size of one track.
    const double trackBytes = wholeBytes / trackCount;

    const size_t beforeSteps = heapInUse();
    const auto commitStart = Clock::now();
    for (int step = 0; step < kSteps; ++step) {
        Project next = state.project();
        // With 20 tracks of 250 clips, step 21 edits track 1, clip 777 % 250 = 27. For the sizes
        // main uses, no clip is edited twice in the 200 steps.
        Clip &clip = next.tracks[step % trackCount].clips[(step * 37) % clipsPerTrack];
        // Flips between 1 and 0.5, so that the commit always carries a real change.
        clip.volume = clip.volume == 1 ? 0.5f : 1.0f;
        state.commitEdit(next, QStringLiteral("Clip Volume"), std::nullopt, false);
    }
    const double commitSeconds = secondsSince(commitStart);
    // Read before the undo loop, while the steps are still on the undo stack and the last local
    // copy is gone.
    const double stepBytes = double(heapInUse() - beforeSteps);

    const auto undoStart = Clock::now();
    // Runs until the stack is empty, while the average divides by kSteps, so each commit must
    // leave exactly one step.
    while (state.undoManager().canUndo())
        state.undo();
    const double undoSeconds = secondsSince(undoStart);
    const auto redoStart = Clock::now();
    while (state.undoManager().canRedo())
        state.redo();
    const double redoSeconds = secondsSince(redoStart);

    const auto unchangedStart = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        state.commitEdit(Project(state.project()), QStringLiteral("Nothing"), std::nullopt, false);
    const double unchangedSeconds = secondsSince(unchangedStart);
    // Same contents in lists of its own, so sharing storage cannot reveal that nothing changed,
    // unlike in the loop above.
    const Project equal = deepCopy(state.project());
    const auto equalStart = Clock::now();
    for (int i = 0; i < kSteps; ++i)
        state.commitEdit(equal, QStringLiteral("Nothing"), std::nullopt, false);
    const double equalSeconds = secondsSince(equalStart);

    std::printf("project: %d clips on %d tracks, a whole copy holds %.1f MB\n", trackCount * clipsPerTrack,
                trackCount, wholeBytes / 1e6);
    std::printf("commit (one-clip edit, no rebuild): %.1f us each\n", commitSeconds / kSteps * 1e6);
    std::printf("undo: %.1f us each, redo: %.1f us each\n", undoSeconds / kSteps * 1e6,
                redoSeconds / kSteps * 1e6);
    std::printf("unchanged commit: %.2f us each sharing storage, %.1f us each for an equal copy\n",
                unchangedSeconds / kSteps * 1e6, equalSeconds / kSteps * 1e6);
    // If a whole copy on 20 tracks held 10 MB, a track would be 0.5 MB, and 200 steps would
    // compare with 100 MB and 2,000 MB.
    std::printf(
        "%d undo steps hold %.2f MB: %.1f KB a step (%.0f MB if each held a copy of its track, %.0f MB "
        "of the whole project)\n\n",
        kSteps, stepBytes / 1e6, stepBytes / kSteps / 1e3, trackBytes * kSteps / 1e6,
        wholeBytes * kSteps / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    // The environment must point here before the application and the session exist, so that they
    // do not use the real user's folders.
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    measure(20, 250);
    measure(20, smokeOr(300, 3000));
    // With a single track, a copy of the track is as large as a copy of the project, the hardest
    // case for the undo steps.
    measure(1, smokeOr(6000, 60000));
    return 0;
}
