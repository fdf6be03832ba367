#include "HostedViews.h"

#include "ExportDoneSheet.h"
#include "ExportSheet.h"
#include "PlaceholderViews.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "inspectors/widgets/RangeSheet.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "viewer/widgets/RatioToggle.h"
#include "viewer/widgets/TransportBar.h"
#include "viewer/widgets/VoiceoverSheet.h"
#include "workspace/widgets/WorkspaceSheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stand-in panels take a width of their own, as the real panels will.
constexpr int trackPanelWidth = 260;
constexpr int sidebarWidth = 300;
constexpr QSize sheetSize {480, 320};
constexpr int cornerInset = 10;

// Keeps `child` in the top-trailing corner of its parent as either changes size: the ratio control
// grows leftwards as it unfolds.
class TopTrailingCorner : public QObject
{
public:
    explicit TopTrailingCorner(QWidget *child)
        : QObject(child)
        , m_child(child)
    {
        child->installEventFilter(this);
        child->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            m_child->move(m_child->parentWidget()->width() - m_child->width() - cornerInset, cornerInset);
        return false;
    }

private:
    QWidget *m_child;
};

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

QWidget *previewArea(AppState &state)
{
    auto *area = new PlaceholderView(QStringLiteral("PreviewArea"));
    auto *ratio = new RatioToggle(state, area);
    ratio->adjustSize();
    new TopTrailingCorner(ratio);
    return area;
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
    auto *dialog = new VoiceoverSheet(state, window);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

QDialog *workspaceSheet(AppState &state, QWidget *window)
{
    return new WorkspaceSheet(state, window);
}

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
