#pragma once

// A timeline host over a real editor state, for tests that go from the view's events to the
// state's operations.

#include "TimelineViewSession.h"
#include "fixtures/EditorFixture.h"
#include "timeline/widgets/TimelineHost.h"

#include <QCoreApplication>

#include <memory>

struct HostedTimeline : EditorTestOf<TimelineViewSession>
{
    std::unique_ptr<TimelineHost> host;

    TimelineView &view() const { return host->view(); }

    // Opens `project` and pushes it into a new host's view.
    void show(const Project &project)
    {
        open(project);
        host = std::make_unique<TimelineHost>(state);
        host->resize(1000, 400);
        view().resize(1000, 400);
        turn();
    }
    // Lets the host's push for this turn run.
    static void turn() { QCoreApplication::processEvents(); }
};
