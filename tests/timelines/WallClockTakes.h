#pragma once

// Takes on the wall clock in the real editor: the editor state's own player, on its steady clock
// and its display timer, started as the command line starts it (`seek --at T --play true`). A take
// passes when its first frame shown is the frame at T, shown while the playhead still reads T (the
// clock waits for it, however far back the keyframe lies, so none of the take's start is lost),
// and a later frame follows. Frames missed further on depend on the machine's load: the playback
// bench counts those. Each take is paused once its frames showed or playing reached the end.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class AppState;
class Toolbox;

class WallClockTakes
{
public:
    WallClockTakes(AppState &state, const Toolbox &toolbox);

    // Plays a take from `from`, on the grid of `frame` seconds; nothing when it passed, else what
    // went wrong.
    std::optional<QString> play(double from, double frame);
    // Takes from `count` times on the grid drawn from `seed`, off any other stream of chance.
    QStringList playRandom(uint64_t seed, int count, double frame);

private:
    AppState &m_state;
    const Toolbox &m_toolbox;
};
