#pragma once

// A titled slider over a number with its value text: "48pt", "1.5s" or "84%". Every movement is
// written through the binding; refresh() reads it again without writing.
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
    StyleSlider(QString title, Binding<double> value, double minimum, double maximum, QString unit,
                Format format, int decimals, QWidget *parent = nullptr);
    QString label() const; // the value text
    void refresh();

private:
    Binding<double> m_value;
    double m_minimum;
    double m_maximum;
    QString m_unit;
    Format m_format;
    int m_decimals;
    QSlider *m_slider;
    QLabel *m_text;
};
