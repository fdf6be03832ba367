/*
 * Edits a caption placement with a segmented picker and a slider. Each control copies the current
 * placement, replaces its one member and calls change(), which drops an equal placement, shows a
 * new one and then announces it. setPlacement() goes to display() directly, so what the owner sets
 * is not announced and cannot come back to it as a change.
 */
#include "PlacementControls.h"

#include "kit/TypeScale.h"
#include "kit/widgets/controls/SegmentedPicker.h"
#include "viewer/PlacementSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

namespace {

constexpr int itemSpacing = 12, compactPicker = 190, regularPicker = 220, percentWidth = 38;
constexpr std::array<std::pair<CaptionPosition, const char *>, 3> segments {{
    {CaptionPosition::top, "Top"},
    {CaptionPosition::center, "Middle"},
    {CaptionPosition::bottom, "Bottom"},
}};

} // namespace

PlacementControls::PlacementControls(CaptionPlacement placement, Width width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlacementControls"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(itemSpacing);

    m_picker = new SegmentedPicker(this);
    m_picker->setObjectName(QStringLiteral("Position"));
    m_picker->setToolTip(QStringLiteral("Where captions sit in the frame"));
    m_picker->setFixedWidth(width == Width::compact ? compactPicker : regularPicker);
    // The enum value doubles as the segment's id, which the chosen handler casts back to a
    // position.
    for (const auto &[position, title] : segments)
        m_picker->addSegment(QString::fromLatin1(title), static_cast<int>(position));
    layout->addWidget(m_picker);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, PlacementSlider::steps);
    m_slider->setToolTip(QStringLiteral("Distance from the bottom edge"));
    layout->addWidget(m_slider, 1);
    m_percent = new QLabel(this);
    m_percent->setFixedWidth(percentWidth);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percent->setForegroundRole(QPalette::PlaceholderText);
    m_percent->setFont(kit::monoDigits(kit::TextRole::callout));
    layout->addWidget(m_percent);
    // The spacer and the slider have the same stretch and are never shown together. Whichever is
    // visible takes the free width, so the picker keeps its place.
    m_spacer = new QWidget(this);
    m_spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_spacer, 1);

    connect(m_picker, &SegmentedPicker::chosen, this, [this](int id) {
        CaptionPlacement next = m_placement;
        next.position = static_cast<CaptionPosition>(id);
        change(next);
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int step) {
        CaptionPlacement next = m_placement;
        next.verticalOffset = PlacementSlider::offset(step);
        change(next);
    });
    // Comes last because display() touches every control made above.
    display(placement);
}

void PlacementControls::setPlacement(const CaptionPlacement &placement)
{
    display(placement);
}

QAbstractButton *PlacementControls::segment(CaptionPosition position) const
{
    return m_picker->segment(static_cast<int>(position));
}

void PlacementControls::display(const CaptionPlacement &placement)
{
    // Stored before the controls are updated, so a handler that runs meanwhile compares with the
    // new placement.
    m_placement = placement;
    m_picker->setCurrent(static_cast<int>(placement.position));
    const bool bottom = placement.position == CaptionPosition::bottom;
    m_slider->setVisible(bottom);
    m_percent->setVisible(bottom);
    m_spacer->setVisible(!bottom);
    // Without the blocker, setValue would emit valueChanged and the offset would be read back from
    // the knob, in whole steps and within the slider's range. Merely showing a placement could
    // then alter and announce it.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(PlacementSlider::step(placement.verticalOffset));
    m_percent->setText(PlacementSlider::percentText(placement.verticalOffset));
}

void PlacementControls::change(const CaptionPlacement &placement)
{
    if (placement == m_placement)
        return;
    // Shown before it is announced, so a listener that reads placement() gets the new value, and
    // one that sets the same placement back changes nothing.
    display(placement);
    emit placementChanged(placement);
}
