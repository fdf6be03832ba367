#pragma once

// The real player playing a build, driven by a clock the harness moves: one frame duration per
// step, each step waiting until the frame of the new time is shown before the next. Nothing can
// be late then, so every frame must show, in order, and playback must end at the build's end (a
// run asked for within the player's restart window of the end plays from 0, as the player does);
// what it shows is handed to the caller to compare. Seeks and a build landing anew may come while it
// plays, and a run may end with the clock running on unseen before the pause, as when composing
// falls behind.

#include "render/composition/BuiltComposition.h"
#include "viewer/PlayerController.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class PlayThrough
{
public:
    // A frame the player showed while playing: its time and picture.
    using Seen = std::function<void(double time, const QImage &picture)>;

    struct Run
    {
        // On the frame grid.
        double from = 0;
        int frames = 0;
        // A seek to `to` (on the grid) after `after` steps.
        struct Seek
        {
            int after = 0;
            double to = 0;
        };
        std::optional<Seek> seek;
        // Seconds the clock runs on with no display tick before the pause; none when 0.
        double trailBeforePause = 0;
        // The build loaded again after this many steps, as when a rebuild lands while it plays.
        std::optional<int> reloadAfter = std::nullopt;
    };

    PlayThrough(const BuiltComposition &built, QSize size);

    // Plays `run`; nothing when every frame showed in its turn, else what went wrong.
    std::optional<QString> play(const Run &run, const Seen &seen);

private:
    bool shownAt(double time) const;
    std::optional<QString> seekTo(double time);
    // A playing take holds its clock until its first frames are composed; the steps start after.
    std::optional<QString> takeStarted(const QString &how, double at);
    std::optional<QString> step(double expected, const Seen &seen);
    std::optional<QString> pauseTrailing(double trail);

    BuiltComposition m_built;
    double m_now = 100;
    double m_frame;
    double m_duration;
    PlayerController m_player;
    QList<double> m_shown;
};
