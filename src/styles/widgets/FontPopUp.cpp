/*
 * Builds a font menu from the caption style's font groups and keeps a pop-up button showing the
 * bound font name. The sections are resolved once, in the constructor, and menu() joins them with
 * the selection read at that moment. A choice is written to the binding, and refresh() brings the
 * button in line with what the binding then reads.
 */
#include "FontPopUp.h"

#include "styles/CaptionFont.h"

#include <QHBoxLayout>

namespace {

constexpr double rowPoints = 14;

QList<StyledMenuSection> fontSections()
{
    QList<StyledMenuSection> sections;
    for (const CaptionStyle::FontGroup &group : CaptionStyle::fontGroups()) {
        StyledMenuSection section {group.title, {}};
        for (const CaptionStyle::FontOption &option : group.options) {
            CaptionStyle sample;
            sample.fontName = option.name;
            sample.fontSize = rowPoints;
            section.items << StyledMenuItem {option.name, option.label, nsFont(sample, 1), {}, false};
        }
        sections << section;
    }
    return sections;
}

} // namespace

FontPopUp::FontPopUp(Binding<QString> fontName, QWidget *parent)
    : QWidget(parent)
    , m_fontName(std::move(fontName))
    , m_sections(fontSections())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // menu() reads m_fontName and m_sections, so both must be initialised by now.
    m_button = new StyledPopUpButton(menu(), this);
    layout->addWidget(m_button);
}

// Only the selection can change, and a slider drag refreshes on every step: an unchanged one skips
// building the menu and its signature.
void FontPopUp::refresh()
{
    if (m_button->menu().selection != m_fontName.get())
        m_button->setMenu(menu());
}

StyledMenu FontPopUp::menu() const
{
    StyledMenu menu;
    menu.sections = m_sections;
    menu.selection = m_fontName.get();
    // Captures a copy of the setter instead of this, so the callback does not depend on the widget
    // being alive.
    menu.onSelect = [set = m_fontName.set](const QString &id) { set(id); };
    return menu;
}
