/*
 * Builds a row of controls that edits one colour through a Binding. The row keeps no copy of the
 * colour: choose() and the dialog write through the binding's setter, then refresh() reads the
 * value back and updates the rings and the well. Nothing here notices a change made elsewhere, so
 * the owner must call refresh() after one.
 */
#include "ColorRow.h"

#include "ColorSwatch.h"
#include "ColorWell.h"
#include "kit/DocumentColour.h"
#include "kit/widgets/text/Labels.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Wide enough to absorb rounding to 8 bits: a green of 0.85 stored as 217/255 comes back as about
// 0.851 and still matches.
constexpr double ringTolerance = 0.02;
constexpr int swatchSpacing = 6, compactSpacing = 4;
// A compact row sits in a 250-point side pane: its swatches close up and its well narrows.
constexpr QSize compactWellSize {24, 22};

// The colour's sRGB components; a colour with no sRGB form is opaque white.
RGBAColor rgbaOf(const QColor &color)
{
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return {1, 1, 1, 1};
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

// A swatch wears the ring when its red, green and blue each lie near the colour's; alpha is not compared.
bool ringed(const RGBAColor &swatch, const RGBAColor &color)
{
    return std::abs(swatch.red - color.red) < ringTolerance
        && std::abs(swatch.green - color.green) < ringTolerance
        && std::abs(swatch.blue - color.blue) < ringTolerance;
}

} // namespace

ColorRow::ColorRow(QString title, Binding<RGBAColor> selection, bool supportsOpacity, bool compact,
                   QWidget *parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
    , m_supportsOpacity(supportsOpacity)
{
    setObjectName(title);
    auto *controls = new QHBoxLayout;
    auto *strip = new QHBoxLayout;
    strip->setSpacing(swatchSpacing);
    for (const RGBAColor &swatch : swatches()) {
        auto *button = new ColorSwatch(swatch, this);
        // The swatch is captured by value, as the connection outlives the loop.
        connect(button, &QAbstractButton::clicked, this, [this, swatch] { choose(swatch); });
        strip->addWidget(button);
        m_swatches << button;
    }
    controls->addLayout(strip);
    m_well = new ColorWell(this);
    m_well->setToolTip(title);
    connect(m_well, &QAbstractButton::clicked, this, &ColorRow::openDialog);
    controls->addWidget(m_well);

    auto *label = new QLabel(title, this);
    if (compact) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(compactSpacing);
        label->setFont(kit::font(kit::TextRole::subheadline));
        kit::setTone(*label, kit::Colour::textSecondary);
        // Replaces the spacing set above for the wide layout.
        strip->setSpacing(compactSpacing);
        controls->setSpacing(compactSpacing);
        m_well->setFixedSize(compactWellSize);
        layout->addWidget(label);
        // Takes up the spare width, so the swatches and the well stay together at the leading
        // edge.
        controls->addStretch(1);
        layout->addLayout(controls);
    } else {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        layout->addStretch(1);
        layout->addLayout(controls);
    }
    refresh();
}

// The order is that of swatchButton()'s indexes. Each two colours differ by at least 0.14 in some
// channel, far more than twice the tolerance, so at most one swatch wears the ring.
const std::array<RGBAColor, 7> &ColorRow::swatches()
{
    static const std::array<RGBAColor, 7> colors {{
        {1.0, 1.0, 1.0, 1},
        {0.0, 0.0, 0.0, 1},
        {0.96, 0.93, 0.86, 1},
        {1.0, 0.85, 0.2, 1},
        {0.98, 0.45, 0.4, 1},
        {0.5, 0.85, 0.75, 1},
        {0.55, 0.65, 1.0, 1},
    }};
    return colors;
}

bool ColorRow::isSelected(const RGBAColor &swatch) const
{
    return ringed(swatch, m_selection.get());
}

// The bound colour is read once: an owner's getter may look the value up in a whole project.
void ColorRow::refresh()
{
    const RGBAColor current = m_selection.get();
    for (ColorSwatch *swatch : m_swatches)
        swatch->setSelected(ringed(swatch->color(), current));
    m_well->setColor(kit::documentColour(current));
}

QAbstractButton *ColorRow::swatchButton(int index) const
{
    // An index outside the list gives null.
    return m_swatches.value(index);
}

QAbstractButton *ColorRow::well() const
{
    return m_well;
}

void ColorRow::choose(const RGBAColor &swatch)
{
    // The alpha is read at the click, not remembered: with opacity offered and a bound alpha of
    // 0.55, clicking black writes 0, 0, 0, 0.55.
    m_selection.set(
        {swatch.red, swatch.green, swatch.blue, m_supportsOpacity ? m_selection.get().alpha : 1.0});
    refresh();
}

void ColorRow::openDialog()
{
    // One dialog at a time: a second click brings the open one forward. Closing deletes it, which
    // clears the QPointer, so the next click builds a new one from the colour bound by then.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new QColorDialog(kit::documentColour(m_selection.get()), this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setOption(QColorDialog::ShowAlphaChannel, m_supportsOpacity);
    // Sent only when the user accepts, so cancelling writes nothing.
    connect(m_dialog, &QColorDialog::colorSelected, this, [this](const QColor &color) {
        RGBAColor chosen = rgbaOf(color);
        if (!m_supportsOpacity)
            chosen.alpha = 1;
        m_selection.set(chosen);
        refresh();
    });
    m_dialog->open();
}
