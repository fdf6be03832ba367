/*
 * Makes the views and dialogs that the project window hosts, one function per view, each returning
 * a new object built on the shared editor state. Nothing is cached here, so calling a function
 * twice gives two independent views. The QWidget makers hand over no parent, so the caller has to
 * place the result in a layout or parent to give it an owner. The QDialog makers also pass on the
 * window they belong to.
 */
#include "app/widgets/window/HostedViews.h"

#include "account/AccountStore.h"
#include "account/widgets/AccountButton.h"
#include "app/widgets/export/ExportDoneSheet.h"
#include "app/widgets/export/ExportSheet.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/state/EditorServices.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "inspectors/widgets/RangeSheet.h"
#include "inspectors/widgets/TrackPanel.h"
#include "subtitles/widgets/SubtitleSidebar.h"
#include "texts/inspector/TextClipSections.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "viewer/widgets/CaptionPreviewOverlay.h"
#include "viewer/widgets/PreviewView.h"
#include "viewer/widgets/TransportBar.h"
#include "viewer/widgets/VoiceoverSheet.h"
#include "workspace/widgets/media/WorkspaceSheet.h"

#include <QDialog>

namespace HostedViews {

// The panel follows the active track itself, which is the track the window asks for.
QWidget *trackPanel(AppState &state, const QUuid &)
{
    return new TrackPanel(state);
}

QWidget *clipInspectorSidebar(AppState &state)
{
    // The sidebar gets a maker and not finished sections, because the clip, the track and the
    // parent are known only when it calls back. The lambda captures nothing and uses the state it
    // is handed, so it can outlive this call.
    return new ClipInspectorSidebar(
        state, [](AppState &state, const Clip &clip, const Track &track, QWidget *parent) {
            return new TextClipSections(state, clip, track, parent);
        });
}

// Unlike trackPanel(), this passes the track on, so the sidebar stays tied to the ID given here
// and another track needs a new sidebar.
QWidget *subtitleSidebar(AppState &state, const QUuid &trackID)
{
    return new SubtitleSidebar(state, trackID);
}

QWidget *previewView(AppState &state)
{
    return new PreviewView(state);
}

QWidget *captionPreviewOverlay(AppState &state)
{
    return new CaptionPreviewOverlay(state);
}

QWidget *accountToolbarButton(AppState &state)
{
    // The dialog service is looked up at each click, so the button never holds a stale one.
    return new AccountToolbarButton(
        {AccountStore::shared(), [&state]() -> DialogService & { return editorServices(state).dialogs(); }});
}

QWidget *transportBar(AppState &state)
{
    return new TransportBar(state);
}

QWidget *trackHeaderColumn(AppState &state)
{
    return new TrackHeaderColumn(state);
}

QWidget *timelineHost(AppState &state)
{
    return new TimelineHost(state);
}

QDialog *voiceoverSheet(AppState &state, QWidget *window)
{
    return new VoiceoverSheet(state, window);
}

QDialog *workspaceSheet(AppState &state, QWidget *window)
{
    return new WorkspaceSheet(state, window);
}

// The clip ID is not handed on: RangeSheet is given only the state and the window.
// ProjectPresentations calls this while rangeEditClip is set and makes a new sheet when that field
// changes.
QDialog *rangeSheet(AppState &state, const QUuid &, QWidget *window)
{
    return new RangeSheet(state, window);
}

QDialog *exportSheet(AppState &state, QWidget *window)
{
    return new ExportSheet(state, window);
}

QDialog *exportDoneSheet(AppState &state, QWidget *window)
{
    return new ExportDoneSheet(state, window);
}

} // namespace HostedViews
