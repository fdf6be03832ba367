#pragma once

// A titled colour row: seven swatches and a colour well. Beside each other with the title before
// them, or, compact, under the title in 11-point secondary text.
//
// - A swatch is an 18-point disc of its colour with a faint rim; the swatch whose red, green and
//   blue each lie within 0.02 of the bound colour wears an accent ring 3 points outside it (alpha
//   is not compared). Clicking one writes its red, green and blue with the bound colour's alpha
//   when the row offers opacity, else with alpha 1.
// - The well shows the bound colour and opens a QColorDialog with open() (never exec(), so nothing
//   waits on a question a headless run cannot answer), with an alpha channel when the row offers
//   opacity. The colour chosen there is written as its sRGB components; one that has none becomes
//   opaque white. Without opacity the alpha written is 1.
//
// Threads: main thread.

#include "Binding.h"
#include "model/overlays/RGBAColor.h"

#include <QColorDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QAbstractButton;

class ColorSwatch;
class ColorWell;

class ColorRow : public QWidget
{
    Q_OBJECT

public:
    ColorRow(QString title, Binding<RGBAColor> selection, bool supportsOpacity, bool compact,
             QWidget *parent = nullptr);
    static const std::array<RGBAColor, 7> &swatches();
    bool isSelected(const RGBAColor &swatch) const;
    void refresh();

    QAbstractButton *swatchButton(int index) const;
    QAbstractButton *well() const;
    // The well's dialog while it is open, else null.
    QColorDialog *dialog() const { return m_dialog; }

private:
    void choose(const RGBAColor &swatch);
    void openDialog();

    Binding<RGBAColor> m_selection;
    bool m_supportsOpacity;
    QList<ColorSwatch *> m_swatches;
    ColorWell *m_well = nullptr;
    QPointer<QColorDialog> m_dialog;
};
