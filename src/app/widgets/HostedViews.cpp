/*
 * Creates the views and sheets that the windows host, so that callers need only these functions
 * and not the concrete widget classes. Most of them just pass the shared editor state to a
 * constructor. Views come back without a parent, so the caller must place them in a layout or
 * parent to own them; sheets are handed the window they belong to.
 */
#include "HostedViews.h"

#include "ExportDoneSheet.h"
#include "ExportSheet.h"
#include "PlaceholderViews.h"
#include "account/AccountStore.h"
#include "account/widgets/AccountButton.h"
#include "editor/AppState.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "inspectors/widgets/RangeSheet.h"
#include "inspectors/widgets/TrackPanel.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "viewer/widgets/CaptionPreviewOverlay.h"
#include "viewer/widgets/PreviewView.h"
#include "viewer/widgets/TransportBar.h"
#include "viewer/widgets/VoiceoverSheet.h"
#include "workspace/widgets/WorkspaceSheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stand-in panels take a width of their own, as the real panels will.
constexpr int sidebarWidth = 300;
constexpr QSize sheetSize {480, 320};

// The fixed width stops a surrounding layout from stretching or squeezing the panel.
QWidget *panel(const QString &name, int width)
{
    auto *view = new PlaceholderView(name);
    view->setFixedWidth(width);
    return view;
}

QDialog *sheet(const QString &name, QWidget *window)
{
    auto *dialog = new QDialog(window);
    dialog->setObjectName(name);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(sheetSize);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new PlaceholderView(name));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

} // namespace

namespace HostedViews {

// The panel follows the active track itself, which is the track the window asks for.
QWidget *trackPanel(AppState &state, const QUuid &)
{
    return new TrackPanel(state);
}

QWidget *clipInspectorSidebar(AppState &state)
{
    return new ClipInspectorSidebar(state);
}

// Neither argument is used: the result is an empty named panel, 300 pixels wide.
QWidget *subtitleSidebar(AppState &, const QUuid &)
{
    return panel(QStringLiteral("SubtitleSidebar"), sidebarWidth);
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
    return new AccountToolbarButton({AccountStore::shared(), [&state]() -> DialogService & { return state.dialogs(); }});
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

// Modality is set here, before the caller shows the dialog, since Qt does not apply a change to a
// visible window until it is hidden and shown again. The other sheet functions of this namespace
// return their dialog as constructed.
QDialog *voiceoverSheet(AppState &state, QWidget *window)
{
    auto *dialog = new VoiceoverSheet(state, window);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

QDialog *workspaceSheet(AppState &state, QWidget *window)
{
    return new WorkspaceSheet(state, window);
}

// The identifier is ignored; the sheet gets only the state and the window.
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
