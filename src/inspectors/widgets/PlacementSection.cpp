/*
 * Builds the controls for a clip's framing and keeps a two-way link with the editor. User input
 * goes out as a complete ClipTransform through setSelectedTransform, or through the Fill and Reset
 * commands; none of the handlers touches the widgets or m_shown. The displayed values change when
 * showTransform is called, so whoever owns the section must call it after an edit, or the next
 * offset or crop edit starts from an old transform. Crop mode takes a separate path: the button
 * and ViewerState::cropMode follow each other directly.
 */
#include "PlacementSection.h"

#include "NumberField.h"
#include "PaneParts.h"
#include "editor/state/SelectionState.h"
#include "editor/state/ViewerState.h"
#include "inspectors/InspectorRows.h"
#include "inspectors/SliderMaps.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/text/Labels.h"
#include "media/clips/ClipCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlacementSection::PlacementSection(AppState &state, QWidget *parent)
    : SidebarSection(QStringLiteral("Placement"), parent)
    , m_state(state)
{
    // The helper builders also assign the member widgets that showTransform later uses without a
    // null check, so the whole constructor must have run before a transform is shown.
    addRow(framingButtons());
    m_scale = new LabeledSlider({QStringLiteral("Scale"), ScaleSlider::lower, ScaleSlider::upper,
                                 ScaleSlider::toSlider, ScaleSlider::fromSlider,
                                 [this](double value, bool editing) { setScale(value, editing); }},
                                this);
    addRow(m_scale);
    addRow(offsetFields());
    m_cropMode = PaneParts::smallButton(QStringLiteral("crop"), QStringLiteral("Crop mode"), this);
    m_cropMode->setCheckable(true);
    m_cropMode->setToolTip(QStringLiteral("Drag the edge handles in the preview to crop"));
    connect(m_cropMode, &QPushButton::toggled, this,
            [this](bool on) { viewerState(m_state).cropMode.set(on); });
    // Crop mode can also change from elsewhere, and the button has to follow. The blocker stops
    // setChecked from emitting toggled, which would write the value straight back into the state
    // that is just announcing it. With m_cropMode as the context object, the connection ends when
    // the button is destroyed.
    connect(&viewerState(m_state).cropMode, &ObservedSignals::changed, m_cropMode, [this] {
        const QSignalBlocker quiet(m_cropMode);
        m_cropMode->setChecked(viewerState(m_state).cropMode());
    });
    // The connection above reports later changes, not the present value, so the starting state is
    // read once here.
    m_cropMode->setChecked(viewerState(m_state).cropMode());
    auto *toggleRow = new QWidget(this);
    auto *toggleLayout = new QHBoxLayout(toggleRow);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    toggleLayout->addWidget(m_cropMode);
    toggleLayout->addStretch(1);
    addRow(toggleRow);
    addRow(cropRows());
    addRow(kit::makeNote(QStringLiteral("Drag the preview to move. Drag the corners or Alt+scroll to scale. "
                                        "Snaps to center, edges, Fit and Fill. Pinch and two-finger scroll "
                                        "zoom and pan the viewer."),
                         kit::TextRole::caption, kit::Colour::textTertiary, this));
}

QWidget *PlacementSection::framingButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *fitButton = PaneParts::smallButton({}, QStringLiteral("Fit"), row);
    auto *fillButton = PaneParts::smallButton({}, QStringLiteral("Fill"), row);
    m_reset = PaneParts::smallButton({}, QStringLiteral("Reset"), row);
    connect(fitButton, &QPushButton::clicked, this, &PlacementSection::fit);
    connect(fillButton, &QPushButton::clicked, this, [this] { fillSelected(m_state); });
    connect(m_reset, &QPushButton::clicked, this, [this] { resetSelectedTransform(m_state); });
    // The three share the row: Fusion's 80-pixel minimum for a titled button would overflow the pane.
    for (QPushButton *button : {fitButton, fillButton, m_reset}) {
        // Ignored makes the layout disregard the buttons' own width hints and share out the row's
        // width among them.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        layout->addWidget(button);
    }
    return row;
}

QWidget *PlacementSection::offsetFields()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The fields work in percent while the transform stores fractions. setOffset divides by 100
    // and showTransform multiplies by 100, so both must change together.
    m_x = new NumberField(
        {QStringLiteral("X"), QStringLiteral("%"), [this](double percent) { setOffset(percent, false); }},
        row);
    m_y = new NumberField(
        {QStringLiteral("Y"), QStringLiteral("%"), [this](double percent) { setOffset(percent, true); }},
        row);
    layout->addWidget(m_x);
    layout->addWidget(m_y);
    layout->addStretch(1);
    return row;
}

QWidget *PlacementSection::cropRows()
{
    m_crops = new QWidget(this);
    auto *layout = new QVBoxLayout(m_crops);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_cropLeftRight = new DetailRow(QStringLiteral("Crop L / R"), m_crops);
    m_cropTopBottom = new DetailRow(QStringLiteral("Crop T / B"), m_crops);
    auto *clear = PaneParts::smallButton({}, QStringLiteral("Clear crop"), m_crops);
    connect(clear, &QPushButton::clicked, this, &PlacementSection::clearCrop);
    layout->addWidget(m_cropLeftRight);
    layout->addWidget(m_cropTopBottom);
    layout->addWidget(clear, 0, Qt::AlignLeft);
    return m_crops;
}

void PlacementSection::showTransform(const ClipTransform &shown)
{
    m_shown = shown;
    const PlacementRows rows = placementRows(shown);
    m_reset->setEnabled(rows.resetEnabled);
    m_scale->setValue(shown.scale, rows.scaleDisplay);
    m_x->setValue(shown.offsetX * 100);
    m_y->setValue(shown.offsetY * 100);
    // The left/right text alone decides whether the crop rows and their Clear button are visible.
    // When a text is absent its row is emptied too, so no old crop values remain in the hidden
    // widgets.
    m_crops->setVisible(rows.cropLeftRight.has_value());
    m_cropLeftRight->setValue(rows.cropLeftRight.value_or(QString()));
    m_cropTopBottom->setValue(rows.cropTopBottom.value_or(QString()));
}

// Replaces the scale in the live clip's transform and keeps its other values; m_shown stands in
// when no video clip is selected. The editing flag is passed on unchanged so that the command can
// tell a slider move in progress from a finished one.
void PlacementSection::setScale(double scale, bool editing)
{
    const std::optional<Clip> current = selectionState(m_state).selectedVideoClip();
    ClipTransform next = current ? current->transform : m_shown;
    next.scale = scale;
    setSelectedTransform(m_state, next, editing);
}

// Resets scale to 1 and both offsets to 0 but leaves the crop as it is. Without a selected video
// clip there is nothing to start from, so no command is sent.
void PlacementSection::fit()
{
    const std::optional<Clip> current = selectionState(m_state).selectedVideoClip();
    if (!current)
        return;
    ClipTransform next = current->transform;
    next.scale = 1;
    next.offsetX = 0;
    next.offsetY = 0;
    setSelectedTransform(m_state, next, false);
}

// Changes one axis of the shown transform: 25 typed into Y gives offsetY 0.25 and leaves offsetX
// alone. It is sent as a finished edit, with editing false.
void PlacementSection::setOffset(double percent, bool vertical)
{
    ClipTransform next = m_shown;
    (vertical ? next.offsetY : next.offsetX) = percent / 100;
    setSelectedTransform(m_state, next, false);
}

// Zeroes the four crop sides in the shown transform; scale and offsets go back to the command as
// they were shown.
void PlacementSection::clearCrop()
{
    ClipTransform next = m_shown;
    next.cropLeft = next.cropRight = next.cropTop = next.cropBottom = 0;
    setSelectedTransform(m_state, next, false);
}
