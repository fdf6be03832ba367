/*
 * Arranges the project window's content in a column: the viewer row with its optional side panels,
 * the transport bar, the resize handle and the timeline row. Two things are worked out again as
 * the state changes. The timeline's height is the stored wish fitted to the room there is,
 * recomputed on a resize, a new wish or a project change. The panels are chosen by comparing a
 * wanted identity with the shown one, so a panel is rebuilt only when its identity changes.
 * Construction order matters, because the height calculation reads the transport bar and the
 * handle.
 */
#include "app/widgets/window/ContentView.h"

#include "app/widgets/preview/PreviewArea.h"
#include "app/widgets/window/HostedViews.h"
#include "app/widgets/window/TimelineResizeHandle.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "editor/state/TimelineViewState.h"
#include "subtitles/CaptionCommands.h"
#include "timeline/scene/RowLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace {

QWidget *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedWidth(1);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

ContentView::ContentView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("ContentView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewerRow(), 1);
    // The bar and the handle have to exist before timelineRow() is called, as that works out the
    // height from both.
    m_transportBar = HostedViews::transportBar(state);
    layout->addWidget(m_transportBar);
    m_handle = new TimelineResizeHandle(timelineViewState(state));
    layout->addWidget(m_handle);
    layout->addWidget(timelineRow());
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &selectionState(state).showTrackPanel, &selectionState(state).activeTrack,
             &selectionState(state).selection, &documentState(state).project})
        connect(field, &ObservedSignals::changed, this, &ContentView::refreshPanels);
    refreshPanels();
}

QWidget *ContentView::viewerRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("ViewerRow"));
    m_viewerLayout = new QHBoxLayout(row);
    m_viewerLayout->setContentsMargins(0, 0, 0, 0);
    m_viewerLayout->setSpacing(0);
    m_viewerLayout->addWidget(new PreviewArea(m_state, HostedViews::previewView(m_state),
                                              HostedViews::captionPreviewOverlay(m_state)),
                              1);
    return row;
}

QWidget *ContentView::timelineRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("TimelineRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HostedViews::trackHeaderColumn(m_state));
    layout->addWidget(divider());
    layout->addWidget(HostedViews::timelineHost(m_state), 1);
    // Set before followTimelineHeight(), which resizes the row through this member.
    m_timelineRow = row;
    followTimelineHeight();
    // The project counts as well as the wished height, since its tracks decide where the rows end.
    for (ObservedSignals *field : std::initializer_list<ObservedSignals *> {
             &timelineViewState(m_state).timelineHeight, &documentState(m_state).project})
        connect(field, &ObservedSignals::changed, row, [this] { followTimelineHeight(); });
    return row;
}

int ContentView::shownTimelineHeight() const
{
    // The transport bar and the handle keep fixed heights.
    const int viewerRow = minimumPreviewHeight + 2 * PreviewArea::previewInset;
    // What is left once the bar, the handle and the smallest viewer row have their share. It can
    // be negative in a very low view; the lower bound below takes care of that.
    const int room = height() - m_transportBar->minimumHeight() - m_handle->minimumHeight() - viewerRow;
    const int wanted = qRound(timelineViewState(m_state).timelineHeight());
    const int shown = std::max(int(TimelineViewState::minTimelineHeight), std::min(wanted, room));
    // Only a height cut short by lack of room is fitted to whole rows; one the user chose is kept
    // as it is. With 400 wanted, room for 300 and a least height below that, 300 goes on to
    // wholeRowsWithin().
    return shown < wanted ? wholeRowsWithin(shown) : shown;
}

int ContentView::wholeRowsWithin(int height) const
{
    const QList<Track> &tracks = documentState(m_state).project().tracks;
    // When all rows fit there is nothing to cut through, so the height stays.
    if (timeline::Metrics::totalHeight(tracks) <= height)
        return height;
    // Each track's row ends a gap below it; the "Add Track" row ends the stack.
    const QList<timeline::RowLayout> rows = timeline::Metrics::rows(tracks);
    QList<int> ends;
    // Rounded up, so that a row ending on a fraction of a pixel isn't clipped.
    for (const timeline::RowLayout &row : rows)
        ends.append(qCeil(row.bottom() + timeline::Metrics::gap));
    // This entry is added even without tracks, so the list is never empty when first() is called.
    ends.append(qCeil(timeline::Metrics::addZoneTop(rows) + timeline::Metrics::addZone));
    // A timeline squeezed under its least height still ends on a whole row: the first one, at least.
    int shown = ends.first();
    // The ends run from top to bottom, so the last one that fits wins. With ends at 60, 120 and
    // 180, a height of 130 gives 120, and a height of 50 keeps the first end, 60.
    for (const int end : ends) {
        if (end <= height)
            shown = end;
    }
    return shown;
}

void ContentView::followTimelineHeight()
{
    const int shown = shownTimelineHeight();
    m_timelineRow->setFixedHeight(shown);
    // The handle is told the height on screen, which can differ from the stored wish.
    m_handle->setShownHeight(shown);
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followTimelineHeight();
}

ContentView::PanelIdentity ContentView::wantedTrackPanel() const
{
    if (!selectionState(m_state).showTrackPanel())
        return {};
    const auto track = selectionState(m_state).activeTrackValue();
    return track ? PanelIdentity {PanelIdentity::Kind::trackPanel, track->id} : PanelIdentity {};
}

ContentView::PanelIdentity ContentView::wantedSidePanel() const
{
    // The subtitle sidebar comes before the clip inspector. With the track panel switched on but
    // no active subtitle track, the choice falls through to the selected clip.
    if (selectionState(m_state).showTrackPanel()) {
        if (const auto track = activeSubtitleTrack(m_state))
            return {PanelIdentity::Kind::subtitleSidebar, track->id};
    }
    if (const auto clip = selectionState(m_state).selection())
        return {PanelIdentity::Kind::clipInspector, *clip};
    return {};
}

// Runs on every project change, and relies on fill() to return early when nothing about a panel's
// identity has changed.
void ContentView::refreshPanels()
{
    fill(m_trackPanel, m_trackPanelShown, wantedTrackPanel(), Edge::leading);
    fill(m_sidePanel, m_sidePanelShown, wantedSidePanel(), Edge::trailing);
}

QWidget *ContentView::makePanel(const PanelIdentity &identity)
{
    switch (identity.kind) {
    case PanelIdentity::Kind::trackPanel:
        return HostedViews::trackPanel(m_state, identity.id);
    case PanelIdentity::Kind::subtitleSidebar:
        return HostedViews::subtitleSidebar(m_state, identity.id);
    case PanelIdentity::Kind::clipInspector:
        // The inspector is made without the clip's id, yet the id is part of the identity, so
        // selecting another clip builds a new inspector.
        return HostedViews::clipInspectorSidebar(m_state);
    case PanelIdentity::Kind::none:
        break;
    }
    return nullptr;
}

void ContentView::fill(QWidget *&slot, PanelIdentity &shown, const PanelIdentity &wanted, Edge edge)
{
    // Keeps an open panel, and whatever its widgets hold, through changes that don't concern it.
    if (wanted == shown)
        return;
    // Deleting the holder also takes it out of the viewer layout, so the count used for inserting
    // below no longer includes it.
    delete slot;
    slot = nullptr;
    // Recorded even if no panel is made, so that an empty slot compares equal the next time.
    shown = wanted;
    QWidget *panel = makePanel(wanted);
    if (!panel)
        return;
    // The panel and its divider share one holder, so that they come and go together.
    slot = new QWidget;
    auto *layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool leading = edge == Edge::leading;
    layout->addWidget(leading ? panel : divider());
    layout->addWidget(leading ? divider() : panel);
    // Index 0 puts the holder before the preview area and the layout's count puts it after
    // everything else. It gets no stretch, so the preview area takes the width that remains.
    m_viewerLayout->insertWidget(leading ? 0 : m_viewerLayout->count(), slot);
}
