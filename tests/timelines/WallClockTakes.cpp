#include "WallClockTakes.h"

#include "HarnessWait.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"
#include "fixtures/SeededRandom.h"
#include "media/Preview.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <cmath>

namespace {

struct Shown
{
    double time = 0;
    // The playhead as the frame showed.
    double playhead = 0;
};

bool same(double a, double b)
{
    return std::abs(a - b) < 1.0 / 1200;
}

QString seconds(double time)
{
    return QStringLiteral("%1 s").arg(time, 0, 'f', 3);
}

} // namespace

WallClockTakes::WallClockTakes(AppState &state, const Toolbox &toolbox)
    : m_state(state)
    , m_toolbox(toolbox)
{
}

std::optional<QString> WallClockTakes::play(double from, double frame)
{
    PlayerController &player = preview(m_state).player;
    QList<Shown> shown;
    QElapsedTimer sinceFirstFrame;
    const QMetaObject::Connection watching
        = QObject::connect(&player.mediaPlayer(), &MediaPlayer::frameShown, &player, [&](double time) {
              if (shown.isEmpty())
                  sinceFirstFrame.start();
              shown.append({time, player.mediaPlayer().currentTime()});
          });
    const auto paused = qScopeGuard([&] {
        QObject::disconnect(watching);
        player.stopFreeRun();
        player.pause();
    });
    const ToolResult started = fixtures::await(m_toolbox.call(
        QStringLiteral("seek"),
        JSONValue(JSONValue::Object {{QStringLiteral("at"), from}, {QStringLiteral("play"), true}}),
        std::nullopt));
    if (started.isError)
        return QStringLiteral("the take from %1 was refused: %2").arg(seconds(from), started.text);
    // Play pressed at the end starts over, as the player's own rule says.
    const double start = from >= player.duration() - PlayerController::restartWindow ? 0 : from;
    // A second frame within the piece shows that the clock ran on from the first.
    const qsizetype expected = start + 2 * frame <= player.duration() + 1e-9 ? 2 : 1;
    if (!harness::waitFor([&] { return shown.size() >= expected || !player.isPlaying(); }))
        return QStringLiteral("the take from %1 showed %2 frames in its time")
            .arg(seconds(from))
            .arg(shown.size());
    if (shown.isEmpty())
        return QStringLiteral("the take from %1 ended with no frame shown").arg(seconds(from));
    if (!same(shown.first().time, start))
        return QStringLiteral("the take from %1 first showed the frame at %2")
            .arg(seconds(from), seconds(shown.first().time));
    if (!same(shown.first().playhead, start))
        return QStringLiteral("the playhead had run to %1 when the take's first frame at %2 showed")
            .arg(seconds(shown.first().playhead), seconds(start));
    // On a loaded machine the last stretch of a piece can pass before its next frame is composed:
    // the take then reaches the end, and no sooner than its clock could have run there.
    const bool ranToTheEnd = !player.isPlaying() && same(player.currentTime(), player.duration())
        && sinceFirstFrame.elapsed() / 1000.0 >= player.duration() - start - frame;
    if (shown.size() < expected && !ranToTheEnd)
        return QStringLiteral("the take from %1 stopped after its first frame").arg(seconds(from));
    return std::nullopt;
}

QStringList WallClockTakes::playRandom(uint64_t seed, int count, double frame)
{
    SeededRandom random(seed);
    const double duration = preview(m_state).player.duration();
    QStringList faults;
    for (int i = 0; i < count && duration > 0; ++i)
        if (std::optional<QString> wrong = play(random.onGrid(0, duration, frame), frame))
            faults << *wrong;
    return faults;
}
