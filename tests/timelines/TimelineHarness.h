#pragma once

// Checks one generated project in an editor state the way a person and an assistant meet it:
//  - every view the command line prints about it (status, timeline, media, template, captions, a
//    selected clip, the playhead, the export) is valid JSON without a null where a number belongs;
//  - at sample times (random ones, the frames on each side of every cut and text edge, the end)
//    the preview paused there (the player's picture with the viewer's overlay), the still frame
//    of the `frame` tool and the exported frame show the same layers at the same places; a
//    contact sheet of some of them is drawn;
//  - the real player, on a clock the harness moves, plays from 0, from random points, across
//    every cut, through seeks made while it plays and through the build loaded anew while it
//    plays, showing every frame in turn and the same picture as the paused preview at the sample
//    times;
//  - takes in the editor's own player on the wall clock start at their frame (WallClockTakes.h);
//  - an export (the quick 540p one; the whole piece or a stretch of it) has the length asked for.
// A fault is a sentence with the time it happened at; no fault means the project passed. A crash
// or a sanitizer report ends the process, and the caller names the seed beforehand.
//
// Placeholder plates are drawn on stills in a look of their own (smaller, centred); where one
// shows, comparisons with a still leave the plates' places out.

#include "ProjectGenerator.h"

#include <QStringList>

#include <memory>

class AppState;
class Toolbox;

class TimelineHarness
{
public:
    struct Depth
    {
        int randomTimes = 2;
        // Cuts looked at and played across; every cut when negative.
        int mostCuts = 4;
        // Frames played from 0 and from each random start; a negative count plays to the end.
        int framesFromStart = 30;
        int randomStarts = 1;
        int framesFromRandomStart = 15;
        // Frames played on each side of a cut.
        int framesAroundCuts = 2;
        bool wholeExport = false;
    };
    // For every run of the suite, and for runs of thousands of seeds.
    static Depth quick();
    static Depth thorough();

    explicit TimelineHarness(AppState &state);
    ~TimelineHarness();

    QStringList run(const GeneratedProject &generated, const Depth &depth);

private:
    struct Run;

    AppState &m_state;
    std::unique_ptr<Toolbox> m_toolbox;
};
