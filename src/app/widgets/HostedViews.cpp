#include "HostedViews.h"

#include "PlaceholderViews.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "timeline/widgets/TimelineHost.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stand-in panels take a width of their own, as the real panels will.
constexpr int trackPanelWidth = 260;
constexpr int sidebarWidth = 300;
constexpr int transportHeight = 44;
constexpr int headerColumnWidth = 160;
constexpr QSize sheetSize {480, 320};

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

QWidget *trackPanel(AppState &, const QUuid &)
{
    return panel(QStringLiteral("TrackPanel"), trackPanelWidth);
}

QWidget *clipInspectorSidebar(AppState &state)
{
    return new ClipInspectorSidebar(state);
}

QWidget *subtitleSidebar(AppState &, const QUuid &)
{
    return panel(QStringLiteral("SubtitleSidebar"), sidebarWidth);
}

QWidget *previewArea(AppState &)
{
    return new PlaceholderView(QStringLiteral("PreviewArea"));
}

QWidget *transportBar(AppState &)
{
    auto *view = new PlaceholderView(QStringLiteral("TransportBar"));
    // A shade apart from the preview above it, as the bar will be.
    view->setBackgroundRole(QPalette::Base);
    view->setFixedHeight(transportHeight);
    return view;
}

QWidget *trackHeaderColumn(AppState &)
{
    return panel(QStringLiteral("TrackHeaderColumn"), headerColumnWidth);
}

QWidget *timelineHost(AppState &state)
{
    return new TimelineHost(state);
}

QDialog *voiceoverSheet(AppState &, QWidget *window)
{
    return sheet(QStringLiteral("VoiceoverSheet"), window);
}

QDialog *workspaceSheet(AppState &, QWidget *window)
{
    return sheet(QStringLiteral("WorkspaceSheet"), window);
}

QDialog *rangeSheet(AppState &, const QUuid &, QWidget *window)
{
    return sheet(QStringLiteral("RangeSheet"), window);
}

QDialog *exportSheet(AppState &, QWidget *window)
{
    return sheet(QStringLiteral("ExportSheet"), window);
}

QDialog *exportDoneSheet(AppState &, QWidget *window)
{
    return sheet(QStringLiteral("ExportDoneSheet"), window);
}

} // namespace HostedViews
