/*
 * Builds the form section by section and registers closures in m_refreshes that bring the controls
 * in line with their bindings. refresh() runs them in the order they were registered, and some
 * rely on it: those that enable or disable a widget read a switch that an earlier closure has just
 * set. User edits go the other way, from a control into a binding derived from m_style, which
 * writes back the whole style.
 */
#include "StyleEditorForm.h"

#include "ColorRow.h"
#include "FontPopUp.h"
#include "StyleBindings.h"
#include "StyleFormSection.h"
#include "StyleSlider.h"
#include "kit/widgets/controls/Switch.h"
#include "kit/widgets/text/Labels.h"
#include "model/overlays/TextLimits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int sectionSpacing = 18, titleWidth = 104, fontWidth = 320;
// Each pair is minimum, maximum; textSection() picks one by m_forText and reads it as sizes[0] and
// sizes[1].
constexpr double captionSizes[] = {24, 120},
                 textSizes[] = {TextLimits::kMinFontSize, TextLimits::kMaxFontSize};

using Format = StyleSlider::Format;

} // namespace

StyleEditorForm::StyleEditorForm(StyleStore &styles, Binding<CaptionStyle> style, bool forText,
                                 QWidget *parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_forText(forText)
{
    // m_style and m_forText must be set before the sections are built, since the sections copy
    // bindings from the one and choose titles and ranges by the other.
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(sectionSpacing);
    layout->addWidget(identitySection(styles));
    layout->addWidget(textSection());
    layout->addWidget(backgroundSection());
    layout->addWidget(shadowSection());
    layout->addWidget(outlineSection());
    layout->addStretch(1);
    // The name field and the switches are built without values; this first pass fills them in and
    // sets which panels are enabled.
    refresh();
}

void StyleEditorForm::refresh()
{
    for (const std::function<void()> &refresh : m_refreshes)
        refresh();
}

StyleSlider *StyleEditorForm::slider(const QString &title, Binding<double> value, double minimum,
                                     double maximum, const QString &unit, StyleSlider::Format format)
{
    // Made without a parent: the caller hands it to addRow(), which puts it under the section's
    // panel.
    auto *control = tracked(new StyleSlider(title, std::move(value), minimum, maximum, unit, format, 0));
    // The sliders line up across the groups.
    control->setTitleWidth(titleWidth);
    return control;
}

ColorRow *StyleEditorForm::colorRow(const QString &name, RGBAColor CaptionStyle::*field, bool opacity)
{
    auto *row = tracked(new ColorRow(QStringLiteral("Color"), styleField(m_style, field), opacity, false));
    // The colour rows share one title, so the object name is what tells them apart.
    row->setObjectName(name);
    return row;
}

// Takes a control that has a refresh() of its own; the name field and the switches have their
// closures pushed by hand instead. The closure holds a bare pointer, so the control must stay
// alive as long as refresh() can be called, which being a child of the form ensures.
template<class Control> Control *StyleEditorForm::tracked(Control *control)
{
    m_refreshes.push_back([control] { control->refresh(); });
    return control;
}

StyleFormSection *StyleEditorForm::identitySection(StyleStore &styles)
{
    auto *section = new StyleFormSection(nullptr, this);
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("Name"));
    const Binding<QString> bound = styleField(m_style, &CaptionStyle::name);
    // textEdited comes from the user's typing and not from setText(), so the refresh below does
    // not write back to the style.
    connect(name, &QLineEdit::textEdited, name, [bound](const QString &text) { bound.set(text); });
    m_refreshes.push_back([name, bound] {
        // setText() moves the cursor to the end even when the text is equal. A keystroke's own
        // write can come back as a refresh, which would then throw the cursor out of the middle of
        // a word.
        if (const QString text = bound.get(); name->text() != text)
            name->setText(text);
    });
    section->addRow(styleFormRow(QStringLiteral("Name"), name));
    const QString title = m_forText ? QStringLiteral("Use for new texts")
                                    : QStringLiteral("Use as default for new subtitle tracks");
    // On and disabled for the default: a style hands the default on only by another taking it.
    kit::Switch *isDefault = switchFor(title, isDefaultStyle(styles, m_style));
    // Must be registered after switchFor(), whose closure sets the checked state read here. A
    // click does not run this by itself; the switch locks when refresh() next runs.
    m_refreshes.push_back([isDefault] { isDefault->setEnabled(!isDefault->isChecked()); });
    section->addRow(styleFormRow(title, isDefault));
    return section;
}

StyleFormSection *StyleEditorForm::textSection()
{
    auto *section = new StyleFormSection(styleFormHeader(QStringLiteral("Text")), this);
    auto *font = tracked(new FontPopUp(styleField(m_style, &CaptionStyle::fontName)));
    // The pop-up's size policy is expanding, so without this cap it would keep growing with the
    // form.
    font->setMaximumWidth(fontWidth);
    section->addRow(styleFormRow(QStringLiteral("Font"), font));
    const double *sizes = m_forText ? textSizes : captionSizes;
    auto *size = slider(QStringLiteral("Size"), styleField(m_style, &CaptionStyle::fontSize), sizes[0],
                        sizes[1], QStringLiteral("pt"), Format::number);
    section->addRow(size);
    section->addRow(colorRow(QStringLiteral("Text color"), &CaptionStyle::textColor, false));
    section->addRow(
        styleFormRow(QStringLiteral("Uppercase"),
                     switchFor(QStringLiteral("Uppercase"), styleField(m_style, &CaptionStyle::uppercase))));
    section->addRow(slider(QStringLiteral("Letter spacing"),
                           styleField(m_style, &CaptionStyle::letterSpacing), -2, 16, QStringLiteral("pt"),
                           Format::number));
    // The field is a fraction, so the range is 0.4 to 1.0, shown as 40 to 100 %.
    section->addRow(slider(QStringLiteral("Max width"), styleField(m_style, &CaptionStyle::maxWidthFraction),
                           0.4, 1.0, {}, Format::percent));
    return section;
}

StyleFormSection *StyleEditorForm::backgroundSection()
{
    StyleFormSection *section
        = switchedSection(QStringLiteral("Background"), &CaptionStyle::backgroundEnabled);
    section->addRow(colorRow(QStringLiteral("Background color"), &CaptionStyle::backgroundColor, true));
    // Shares backgroundColor with the row above, so an alpha changed in one shows in the other
    // after a refresh().
    section->addRow(slider(QStringLiteral("Opacity"), colorAlpha(m_style, &CaptionStyle::backgroundColor), 0,
                           1, {}, Format::percent));
    section->addRow(slider(QStringLiteral("Corner radius"), styleField(m_style, &CaptionStyle::cornerRadius),
                           0, 60, QStringLiteral("px"), Format::number));
    section->addRow(slider(QStringLiteral("Padding"), styleField(m_style, &CaptionStyle::padding), 4, 60,
                           QStringLiteral("px"), Format::number));
    return section;
}

StyleFormSection *StyleEditorForm::shadowSection()
{
    StyleFormSection *section = switchedSection(QStringLiteral("Shadow"), &CaptionStyle::shadowEnabled);
    section->addRow(slider(QStringLiteral("Strength"), styleField(m_style, &CaptionStyle::shadowOpacity), 0,
                           1, {}, Format::percent));
    section->addRow(slider(QStringLiteral("Softness"), styleField(m_style, &CaptionStyle::shadowRadius), 0,
                           30, QStringLiteral("px"), Format::number));
    return section;
}

StyleFormSection *StyleEditorForm::outlineSection()
{
    StyleFormSection *section = switchedSection(QStringLiteral("Outline"), &CaptionStyle::outlineEnabled);
    // Starts at 1, not 0: having no outline is the header switch's business.
    section->addRow(slider(QStringLiteral("Width"), styleField(m_style, &CaptionStyle::strokeWidth), 1, 16,
                           QStringLiteral("px"), Format::number));
    section->addRow(colorRow(QStringLiteral("Outline color"), &CaptionStyle::strokeColor, false));
    return section;
}

StyleFormSection *StyleEditorForm::switchedSection(const QString &title, bool CaptionStyle::*enabled)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(6, 0, 0, 0);
    row->addWidget(kit::makeLabel(title, kit::TextRole::headline, kit::Colour::text, header));
    row->addStretch(1);
    kit::Switch *toggle = switchFor(title, styleField(m_style, enabled));
    toggle->setParent(header);
    row->addWidget(toggle);
    auto *section = new StyleFormSection(header, this);
    // Runs after the toggle's own closure, which switchFor() has already registered, so
    // isChecked() gives the value just read from the binding.
    m_refreshes.push_back([section, toggle] { section->panel()->setEnabled(toggle->isChecked()); });
    // Lets the panel follow a click without waiting for refresh(). setChecked() does not emit
    // clicked, so changes that come from the binding are left to the closure above.
    connect(toggle, &QAbstractButton::clicked, section,
            [section](bool on) { section->panel()->setEnabled(on); });
    return section;
}

kit::Switch *StyleEditorForm::switchFor(const QString &title, Binding<bool> value)
{
    auto *toggle = new kit::Switch(title);
    // clicked, unlike toggled, is not emitted by setChecked(), so the refresh closure below can
    // set the state without writing to the binding.
    connect(toggle, &QAbstractButton::clicked, toggle, [value](bool on) { value.set(on); });
    m_refreshes.push_back([toggle, value] { toggle->setChecked(value.get()); });
    return toggle;
}
