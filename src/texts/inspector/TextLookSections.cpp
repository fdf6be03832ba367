/*
 * Builds the controls for a text's look and remembers each slider and switch together with what it
 * edits, so that one refresh() can set them all. make() fills those lists and must run before
 * refresh(), which uses the font control and the three groups without a check. An edit goes the
 * other way: the control's callback wraps its value in a function that changes one part of a
 * CaptionStyle, and setStyle() sends that with the clip's id. No style is kept here.
 */
#include "TextLookSections.h"

#include "kit/widgets/SidebarSection.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/SwitchRow.h"
#include "styles/widgets/ColorRow.h"
#include "styles/widgets/FontPopUp.h"
#include "texts/TextCommands.h"

#include "editor/state/RefusalAlert.h"
#include <QVBoxLayout>

namespace {

const QString actionName = QStringLiteral("Text Style");

// A column of controls inside a section, shown or hidden as one.
QWidget *group(QWidget *parent, QVBoxLayout *&column)
{
    // The layout goes back through the reference for the caller to fill. Hiding the holder hides
    // the controls in it, while the switch that governs them sits outside and stays reachable.
    auto *controls = new QWidget(parent);
    column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return controls;
}

} // namespace

// The controls' callbacks hold this object, so it has to be alive whenever one of them is used.
TextLookSections::TextLookSections(AppState &state, const QUuid &clipID, std::function<TextOverlay()> overlay)
    : m_state(state)
    , m_clipID(clipID)
    , m_overlay(std::move(overlay))
{
}

QList<SidebarSection *> TextLookSections::make(QWidget *parent)
{
    // A braced list is evaluated from left to right, so the sections are also built in this order.
    // A second call would append every control to the lists again.
    return {font(parent), box(parent), shadow(parent), outline(parent)};
}

void TextLookSections::setStyle(const std::function<void(CaptionStyle &)> &change, bool editing)
{
    // The change is passed as a function and not as a finished style, so a control touches its own
    // field and does not write back an older copy of the others.
    showRefusal(m_state, updateTextStyle(m_state, m_clipID, actionName, editing, change));
}

LabeledSlider *TextLookSections::slider(TextSlider which, QWidget *parent)
{
    // The callback below keeps a reference to this entry long after the function returns. That
    // holds because textSlider() hands out entries of a static table.
    const TextSliderSpec &entry = textSlider(which);
    auto *control = new LabeledSlider(
        {entry.label, entry.lower, entry.upper, entry.toSlider, entry.fromSlider,
         [this, &entry](double value, bool editing) {
             setStyle([&entry, value](CaptionStyle &style) { entry.write(style, value); }, editing);
         }},
        parent);
    m_sliders.append({control, which});
    return control;
}

kit::SwitchRow *TextLookSections::toggle(const QString &title, bool CaptionStyle::*field, QWidget *parent)
{
    auto *toggle = new kit::SwitchRow(title, parent);
    // This class is no QObject, so the switch itself is the connection's context, and the
    // connection ends with the switch.
    QObject::connect(toggle, &kit::SwitchRow::toggled, toggle, [this, field](bool on) {
        setStyle([field, on](CaptionStyle &style) { style.*field = on; }, false);
    });
    m_toggles.append({toggle, field});
    return toggle;
}

ColorRow *TextLookSections::colorRow(RGBAColor CaptionStyle::*field, bool supportsOpacity, QWidget *parent)
{
    // The row fetches its colour through m_overlay when asked, so it needs no value passed in.
    // Picking a colour replaces the whole field, alpha included.
    auto *row
        = new ColorRow(QStringLiteral("Color"),
                       {[this, field] { return m_overlay().style.*field; },
                        [this, field](const RGBAColor &color) {
                            setStyle([field, color](CaptionStyle &style) { style.*field = color; }, false);
                        }},
                       supportsOpacity, true, parent);
    m_colors.append(row);
    return row;
}

SidebarSection *TextLookSections::font(QWidget *parent)
{
    auto *section = new SidebarSection(QStringLiteral("Font"), parent);
    m_font = new FontPopUp({[this] { return m_overlay().style.fontName; },
                            [this](const QString &name) {
                                setStyle([name](CaptionStyle &style) { style.fontName = name; }, false);
                            }},
                           section);
    section->addRow(m_font);
    section->addRow(slider(TextSlider::size, section));
    section->addRow(colorRow(&CaptionStyle::textColor, false, section));
    section->addRow(toggle(QStringLiteral("Uppercase"), &CaptionStyle::uppercase, section));
    section->addRow(slider(TextSlider::spacing, section));
    return section;
}

SidebarSection *TextLookSections::box(QWidget *parent)
{
    auto *section = new SidebarSection(QStringLiteral("Box"), parent);
    section->addRow(toggle(QStringLiteral("Background box"), &CaptionStyle::backgroundEnabled, section));
    QVBoxLayout *column = nullptr;
    m_boxControls = group(section, column);
    // Opacity can be set in two places: this row, and the slider below that writes
    // backgroundColor.alpha. Both read the same field, so a refresh brings them into line.
    column->addWidget(colorRow(&CaptionStyle::backgroundColor, true, m_boxControls));
    for (const TextSlider which : {TextSlider::opacity, TextSlider::corners, TextSlider::padding})
        column->addWidget(slider(which, m_boxControls));
    section->addRow(m_boxControls);
    return section;
}

SidebarSection *TextLookSections::shadow(QWidget *parent)
{
    auto *section = new SidebarSection(QStringLiteral("Shadow"), parent);
    section->addRow(toggle(QStringLiteral("Shadow"), &CaptionStyle::shadowEnabled, section));
    QVBoxLayout *column = nullptr;
    m_shadowControls = group(section, column);
    for (const TextSlider which : {TextSlider::strength, TextSlider::softness})
        column->addWidget(slider(which, m_shadowControls));
    section->addRow(m_shadowControls);
    return section;
}

SidebarSection *TextLookSections::outline(QWidget *parent)
{
    auto *section = new SidebarSection(QStringLiteral("Outline"), parent);
    section->addRow(toggle(QStringLiteral("Outline"), &CaptionStyle::outlineEnabled, section));
    QVBoxLayout *column = nullptr;
    m_outlineControls = group(section, column);
    column->addWidget(slider(TextSlider::width, m_outlineControls));
    column->addWidget(colorRow(&CaptionStyle::strokeColor, false, m_outlineControls));
    section->addRow(m_outlineControls);
    return section;
}

// The font and colour controls fetch the style through m_overlay, while sliders and switches take
// the one passed in. The caller must therefore pass the style of that same text, or the two halves
// would disagree.
void TextLookSections::refresh(const CaptionStyle &style)
{
    m_font->refresh();
    for (const auto &[control, which] : m_sliders) {
        const TextSliderSpec &entry = textSlider(which);
        const double value = entry.read(style);
        // Both arguments are in the style's own unit: a font size of 48 is passed as 48 with the
        // words "48 pt", not as a slider position.
        control->setValue(value, entry.display(value));
    }
    for (const auto &[toggle, field] : m_toggles)
        toggle->setChecked(style.*field);
    for (ColorRow *row : m_colors)
        row->refresh();
    // Groups are shown and hidden only here. Flipping a switch edits the style, and its group
    // follows with the next refresh.
    m_boxControls->setVisible(style.backgroundEnabled);
    m_shadowControls->setVisible(style.shadowEnabled);
    m_outlineControls->setVisible(style.outlineEnabled);
}
