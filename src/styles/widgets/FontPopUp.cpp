#include "FontPopUp.h"

#include "styles/CaptionFont.h"

#include <QFontInfo>
#include <QHBoxLayout>

namespace {

constexpr double rowPoints = 14;

// The group of fonts that come with macOS: here each is drawn in a free face of its kind
// (FontSubstitutes.h), so its rows are named after the faces this system draws, under a title
// that names no other system.
const QString otherSystemGroup = QStringLiteral("Mac");
const QString standInsTitle = QStringLiteral("More");

QString drawnName(const QFont &font)
{
    const QFontInfo drawn(font);
    const QString style = drawn.styleName();
    return style.isEmpty() || style == QLatin1String("Regular") || style == QLatin1String("Book")
        ? drawn.family()
        : drawn.family() + QLatin1Char(' ') + style;
}

QList<StyledMenuSection> fontSections()
{
    QList<StyledMenuSection> sections;
    for (const CaptionStyle::FontGroup &group : CaptionStyle::fontGroups()) {
        const bool standIns = group.title == otherSystemGroup;
        StyledMenuSection section {standIns ? standInsTitle : group.title, {}};
        for (const CaptionStyle::FontOption &option : group.options) {
            CaptionStyle sample;
            sample.fontName = option.name;
            sample.fontSize = rowPoints;
            const QFont font = nsFont(sample, 1);
            section.items << StyledMenuItem {
                option.name, standIns ? drawnName(font) : option.label, font, {}, false};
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
    menu.onSelect = [set = m_fontName.set](const QString &id) { set(id); };
    return menu;
}
