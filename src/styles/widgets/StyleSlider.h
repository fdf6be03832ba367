#pragma once

// A titled slider over a continuous range of doubles, with its value as text: the title, a slider
// of fine steps (a step is far below what the text shows) and the value text 52 points wide, in
// the secondary colour with fixed-width digits.
//
// The value text is made from the bound value, not the slider: percent is value x 100 rounded to
// the nearest whole number, halves away from zero, then "%"; number is printf's "%.<decimals>f"
// followed directly by the unit. A bound value outside the range (a hand-edited style file) shows
// its own text with the knob at the nearer end, and is not written back until the person moves
// the slider. Every step of a drag, click, key or wheel writes through the binding at once.
//
// Threads: main thread.

#include "Binding.h"

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

class StyleSlider : public QWidget
{
    Q_OBJECT

public:
    enum class Format { number, percent };

    // Positions of the underlying QSlider across the range.
    static constexpr int steps = 10000;

    StyleSlider(QString title, Binding<double> value, double minimum, double maximum, QString unit,
                Format format, int decimals, QWidget *parent = nullptr);

    QString label() const; // the value text
    void refresh();

    QSlider *slider() const { return m_slider; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // Lines the sliders of a form up: the title takes at least this width.
    void setTitleWidth(int points);

private:
    int stepOf(double value) const;
    void moved(int step);

    Binding<double> m_value;
    double m_minimum;
    double m_maximum;
    QString m_unit;
    Format m_format;
    int m_decimals;
    bool m_refreshing = false;
    QLabel *m_title = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_text = nullptr;
};
