#pragma once

// The look of a text in four inspector sections: "Font" (font, size, colour, capitals, spacing),
// "Box" (the background box), "Shadow" and "Outline", each box, shadow and outline showing its
// controls only while it is on.
//
// Every control reads the text's style as the inspector derives it and writes one field through
// the text's style edit, named "Text Style": switches, colour rows and the font as one step each,
// a slider drag as live values and one step when it ends. refresh() sets the controls from the
// style without running any edit. Main thread.

#include "TextSliders.h"
#include "model/overlays/TextOverlay.h"

#include <QList>
#include <QUuid>

#include <functional>

class AppState;
class ColorRow;
class FontPopUp;
class LabeledSlider;
class QWidget;
class SidebarSection;
namespace kit {
class SwitchRow;
}

class TextLookSections
{
public:
    // `overlay` gives the text as the inspector shows it now.
    TextLookSections(AppState &state, const QUuid &clipID, std::function<TextOverlay()> overlay);

    // The four sections, in order, made once and owned by `parent`.
    QList<SidebarSection *> make(QWidget *parent);
    void refresh(const CaptionStyle &style);

private:
    SidebarSection *font(QWidget *parent);
    SidebarSection *box(QWidget *parent);
    SidebarSection *shadow(QWidget *parent);
    SidebarSection *outline(QWidget *parent);
    LabeledSlider *slider(TextSlider which, QWidget *parent);
    kit::SwitchRow *toggle(const QString &title, bool CaptionStyle::*field, QWidget *parent);
    ColorRow *colorRow(RGBAColor CaptionStyle::*field, bool supportsOpacity, QWidget *parent);
    void setStyle(const std::function<void(CaptionStyle &)> &change, bool editing);

    AppState &m_state;
    QUuid m_clipID;
    std::function<TextOverlay()> m_overlay;
    FontPopUp *m_font = nullptr;
    QList<std::pair<LabeledSlider *, TextSlider>> m_sliders;
    QList<std::pair<kit::SwitchRow *, bool CaptionStyle::*>> m_toggles;
    QList<ColorRow *> m_colors;
    // Shown only while their switch is on.
    QWidget *m_boxControls = nullptr;
    QWidget *m_shadowControls = nullptr;
    QWidget *m_outlineControls = nullptr;
};
