/*
 * Fills the View menu with the snapping toggle, three timeline zoom items and three viewer zoom
 * items. The timeline is given a relative factor, while the viewer's new zoom is computed here
 * from its current one. The zoom in and out keys use Ctrl for the timeline and Ctrl+Alt for the
 * viewer.
 */
#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/state/TimelineViewState.h"
#include "editor/state/ViewerState.h"

#include <QAction>
#include <QMenu>
#include <QSizeF>

namespace {

constexpr double zoomInFactor = 1.25;
// The reciprocal of 1.25, so a step in and a step out cancel: 1 becomes 1.25, then 1 again, unless
// a limit intervenes.
constexpr double zoomOutFactor = 0.8;

// Where "=" needs Shift (a German layout, say), Ctrl+= arrives as Ctrl+Shift+=; both zoom in.
QList<QKeySequence> zoomInKeys(Qt::KeyboardModifiers modifiers)
{
    return {QKeySequence(modifiers | Qt::Key_Equal),
            QKeySequence(modifiers | Qt::ShiftModifier | Qt::Key_Equal)};
}

} // namespace

void fillViewMenu(QMenu &menu, AppState &state)
{
    addToggle(
        menu, QStringLiteral("Snapping"), {QKeySequence(Qt::Key_N)},
        {&timelineViewState(state).snappingEnabled},
        [&state] { return timelineViewState(state).snappingEnabled(); },
        [&state](bool on) { timelineViewState(state).snappingEnabled.set(on); });
    menu.addSeparator();
    addItem(menu, QStringLiteral("Zoom In"), zoomInKeys(Qt::ControlModifier),
            [&state] { timelineViewState(state).zoomBy(zoomInFactor); });
    addItem(menu, QStringLiteral("Zoom Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
            [&state] { timelineViewState(state).zoomBy(zoomOutFactor); });
    // The request is a counter: each choice gives it a new value, 3 after 2, so a second fit in a
    // row is still a change.
    addItem(menu, QStringLiteral("Zoom to Fit"), {QKeySequence(Qt::SHIFT | Qt::Key_Z)},
            [&state] { timelineViewState(state).fitRequest.set(timelineViewState(state).fitRequest() + 1); });
    menu.addSeparator();
    addItem(menu, QStringLiteral("Viewer Zoom In"), zoomInKeys(Qt::ControlModifier | Qt::AltModifier),
            [&state] { viewerState(state).setViewerZoom(viewerState(state).viewerZoom() * zoomInFactor); });
    addItem(menu, QStringLiteral("Viewer Zoom Out"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus)},
            [&state] { viewerState(state).setViewerZoom(viewerState(state).viewerZoom() * zoomOutFactor); });
    addItem(menu, QStringLiteral("Viewer Fit"), {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0)},
            [&state] { viewerState(state).setViewerZoom(1, QSizeF(0, 0)); });
}
