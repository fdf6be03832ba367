/*
 * Builds the zoom capsule and ties its buttons to the editor's zoom. A click only writes a new
 * zoom to the viewer state; the label is then refreshed by the change signal, so it is right for
 * changes made elsewhere too. A label that needs another width changes the bar's size hint, and
 * PreviewArea resizes and anchors the bar in response.
 */
#include "app/widgets/preview/ViewerZoomBar.h"

#include "editor/state/ViewerState.h"
#include "kit/widgets/text/Labels.h"
#include "viewer/widgets/GuidesMenu.h"
#include "viewer/widgets/TransportButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace {

constexpr double stepOut = 0.8, stepIn = 1.25;
constexpr int labelMinimumWidth = 40;

QWidget *divider()
{
    auto *holder = new QWidget;
    holder->setFixedSize(5, 12);
    auto *line = new QWidget(holder);
    // The line is 1 px wide at x = 2 in a holder 5 px wide, which leaves 2 px free on either side.
    line->setGeometry(2, 0, 1, 12);
    // The line is nothing but its background, so it needs auto-fill to be painted in the palette's
    // Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kit::colour(kit::Colour::fillPressed));
    line->setPalette(palette);
    return holder;
}

QToolButton *makeFitButton()
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("ZoomFitButton"));
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Fit to view (Ctrl+Alt+0)"));
    button->setFont(kit::monoDigits(kit::TextRole::subheadline, kit::Weight::semibold));
    // Short labels share this least width, so the buttons beside them don't shift when the text
    // changes between, say, "Fit" and "80%".
    button->setMinimumWidth(labelMinimumWidth);
    kit::setTone(*button, kit::Colour::bright);
    return button;
}

} // namespace

ViewerZoomBar::ViewerZoomBar(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("ViewerZoomBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    m_out = new TransportButton(QStringLiteral("ZoomOutButton"), QStringLiteral("minus.magnifyingglass"),
                                QStringLiteral("Zoom out (Ctrl+Alt+-)"));
    m_fit = makeFitButton();
    m_in = new TransportButton(QStringLiteral("ZoomInButton"), QStringLiteral("plus.magnifyingglass"),
                               QStringLiteral("Zoom in (Ctrl+Alt+=)"));
    auto *guides = new GuidesMenu;
    guides->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QWidget *item : {static_cast<QWidget *>(m_out), static_cast<QWidget *>(m_fit),
                          static_cast<QWidget *>(m_in), divider(), static_cast<QWidget *>(guides)})
        layout->addWidget(item, 0, Qt::AlignVCenter);

    connect(m_out, &QAbstractButton::clicked, this,
            [this] { viewerState(m_state).setViewerZoom(viewerState(m_state).viewerZoom() * stepOut); });
    connect(m_fit, &QAbstractButton::clicked, this,
            [this] { viewerState(m_state).setViewerZoom(1, QSizeF(0, 0)); });
    connect(m_in, &QAbstractButton::clicked, this,
            [this] { viewerState(m_state).setViewerZoom(viewerState(m_state).viewerZoom() * stepIn); });
    // Called once by hand because the signal reports changes only; without that the label would
    // stay blank until the first zoom.
    const auto follow = [this] { m_fit->setText(label(viewerState(m_state).viewerZoom())); };
    follow();
    connect(&viewerState(state).viewerZoom, &ObservedSignals::changed, this, follow);
}

QString ViewerZoomBar::label(double zoom)
{
    // The comparison is exact: 1.25 gives "125%", and 0.999 gives "100%" rather than "Fit".
    if (zoom == 1.0)
        return QStringLiteral("Fit");
    return QString::number(std::llround(zoom * 100)) + QLatin1Char('%');
}

void ViewerZoomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn inside the edge: half a pixel in, so its one pixel stays within bounds.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius turns the short sides into half circles: a capsule 29 px high gets
    // a radius of 14.5.
    const double radius = capsule.height() / 2;
    painter.setPen(QPen(kit::colour(kit::Colour::fill), 1));
    painter.setBrush(kit::colour(kit::Colour::shadow, 0.55));
    painter.drawRoundedRect(capsule, radius, radius);
}
