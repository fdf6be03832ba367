#pragma once

// Takes on the wall clock in the real editor: the editor state's own player, on its steady clock
// and its display timer, started as the command line starts it (`seek --at T --play true`). A take
// passes when its first frame shown is the frame at T, shown while the playhead still reads T (the
// clock waits for it, however far back the keyframe lies), and its first frames after that follow
// in turn, none skipped. Each take is paused once they showed or playing reached the end.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class AppState;
class Toolbox;

class WallClockTakes
{
public:
    // Frames of a take checked from its start, its first one included.
    static constexpr int kStartFrames = 3;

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
