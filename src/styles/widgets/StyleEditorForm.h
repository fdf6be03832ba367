#pragma once

// The style editor's form, five groups of controls bound into the edited style:
//   (no header)  Name, and the default switch ("Use as default for new subtitle tracks" for a
//                caption style, "Use for new texts" for a text favourite), disabled while on;
//   Text         Font, Size (24…120 pt for a caption style, 8…240 pt for a text), Color,
//                Uppercase, Letter spacing (-2…16 pt), Max width (40…100 %);
//   Background   Color (with opacity), Opacity (the background colour's alpha), Corner radius
//                (0…60 px), Padding (4…60 px);
//   Shadow       Strength (0…100 %), Softness (0…30 px);
//   Outline      Width (1…16 px), Color.
// The last three have a switch for their header, bound to backgroundEnabled, shadowEnabled and
// outlineEnabled, that disables the group's rows while off; the rows keep showing their values.
//
// Controls are found by name: the sliders by their title, the colour rows as "Text color",
// "Background color" and "Outline color", the switches by their title, the name field as "Name".
//
// Threads: main thread. The store outlives the form.

#include "Binding.h"
#include "StyleSlider.h"
#include "model/overlays/CaptionStyle.h"

#include <QWidget>

#include <functional>
#include <vector>

class ColorRow;
class QLineEdit;
class StyleFormSection;
class StyleStore;
namespace kit {
class Switch;
}

class StyleEditorForm : public QWidget
{
    Q_OBJECT

public:
    StyleEditorForm(StyleStore &styles, Binding<CaptionStyle> style, bool forText, QWidget *parent = nullptr);

    // Shows what the binding reads now, writing nothing.
    void refresh();

private:
    StyleFormSection *identitySection(StyleStore &styles);
    StyleFormSection *textSection();
    StyleFormSection *backgroundSection();
    StyleFormSection *shadowSection();
    StyleFormSection *outlineSection();
    // A group headed by a switch bound to `enabled`, which disables its rows while off.
    StyleFormSection *switchedSection(const QString &title, bool CaptionStyle::*enabled);
    kit::Switch *switchFor(const QString &title, Binding<bool> value);
    // A colour row titled "Color", found by `name`.
    ColorRow *colorRow(const QString &name, RGBAColor CaptionStyle::*field, bool opacity);
    StyleSlider *slider(const QString &title, Binding<double> value, double minimum, double maximum,
                        const QString &unit, StyleSlider::Format format);
    template<class Control> Control *tracked(Control *control);

    Binding<CaptionStyle> m_style;
    bool m_forText;
    std::vector<std::function<void()>> m_refreshes;
};
