#pragma once

// The project window's content: the viewer row (track panel, preview area, side panel) above the
// transport bar, the resize handle and the timeline row. It keeps no data of its own: each part
// follows only the editor fields it reads, so a playhead tick or an unrelated edit rebuilds
// nothing.
//
// Panels. The track panel shows on the left while the track panel is on and the active track
// exists. One side panel at most shows on the right: with the track panel on, an active subtitles
// track's bar list; otherwise the selected clip's inspector; otherwise none, and the preview area
// reaches the right edge. A panel is made when it comes into view and dropped when it leaves, and
// another track or clip gets a new one, so draft texts never carry over.
//
// The timeline row is timelineHeight high and the viewer row takes what is left, down to a preview
// of minimumPreviewHeight: beyond that the timeline gives way, showing less than its height until
// the window is tall enough again (the stored height stays as it was). A timeline that gives way
// ends below its last whole row and leaves the rest to the preview, so no row shows cut in half;
// the rows it hides are reached with its scroll bar.
//
// Threads: main thread.

#include <QUuid>
#include <QWidget>

#include <optional>

class AppState;
class QHBoxLayout;
class TimelineResizeHandle;

class ContentView : public QWidget
{
    Q_OBJECT

public:
    // The preview's height that a tall timeline leaves, within the preview area's margins: a 9:16
    // canvas then still shows 225 px wide.
    static constexpr int minimumPreviewHeight = 400;

    explicit ContentView(AppState &state, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a panel slot shows; a change of it makes a new panel.
    struct PanelIdentity
    {
        enum class Kind { none, trackPanel, subtitleSidebar, clipInspector } kind = Kind::none;
        QUuid id;
        bool operator==(const PanelIdentity &) const = default;
    };

    QWidget *viewerRow();
    QWidget *timelineRow();
    // The timeline row's height: timelineHeight, less what the minimum preview needs of it.
    int shownTimelineHeight() const;
    // The height at most `height` that ends below a whole row of the project's rows (the "Add Track"
    // row counts as one), all of them when they fit; never less than the first row, so a timeline
    // squeezed under its least height shows no row cut in half.
    int wholeRowsWithin(int height) const;
    void followTimelineHeight();
    PanelIdentity wantedTrackPanel() const;
    PanelIdentity wantedSidePanel() const;
    void refreshPanels();
    QWidget *makePanel(const PanelIdentity &identity);
    enum class Edge { leading, trailing };
    // Puts the panel for `wanted` into `slot` (with its divider) unless it already shows.
    void fill(QWidget *&slot, PanelIdentity &shown, const PanelIdentity &wanted, Edge edge);

    AppState &m_state;
    QHBoxLayout *m_viewerLayout = nullptr;
    QWidget *m_transportBar = nullptr;
    TimelineResizeHandle *m_handle = nullptr;
    QWidget *m_timelineRow = nullptr;
    QWidget *m_trackPanel = nullptr;
    QWidget *m_sidePanel = nullptr;
    PanelIdentity m_trackPanelShown;
    PanelIdentity m_sidePanelShown;
};
