#pragma once

// A track header column over a real editor state, shown in a window of its own so that focus and
// clipping behave as on screen, with the lookups the header tests share.

#include "TimelineViewSession.h"
#include "fixtures/EditorFixture.h"
#include "timeline/widgets/HeaderToggle.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "timeline/widgets/TrackHeaderRow.h"

#include <QTest>

#include <memory>

struct TrackHeaderTest : EditorTestOf<TimelineViewSession>
{
    std::unique_ptr<TrackHeaderColumn> column;

    void makeColumn(bool active = false)
    {
        column = std::make_unique<TrackHeaderColumn>(state);
        column->show();
        if (active) {
            column->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(column.get()));
        }
    }

    TrackHeaderRow *headerAt(qsizetype index) const { return column->header(trackAt(index).id); }

    // The shown toggle of `role` in the header of track `index`, or none.
    HeaderToggle *toggle(qsizetype index, timeline::HeaderToggleRole role) const
    {
        for (HeaderToggle *shown : headerAt(index)->toggles()) {
            if (shown->look().role == role)
                return shown;
        }
        return nullptr;
    }

    QList<TrackKind> kinds() const
    {
        QList<TrackKind> found;
        for (const Track &track : state.project().tracks)
            found.append(track.kind);
        return found;
    }
};
