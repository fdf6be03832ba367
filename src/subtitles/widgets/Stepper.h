#pragma once

// A whole number stepped by one between two bounds: its label (a prefix and the value, "Max words
// per bar: 4") and a "-" and a "+" button. Each step writes through the binding at once. A value
// from elsewhere outside the bounds is shown as it is; a step from it lands inside them, and a
// button that cannot step further is disabled.
//
// Threads: main thread.

#include "styles/widgets/Binding.h"

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

class Stepper : public QWidget
{
    Q_OBJECT

public:
    Stepper(QString prefix, Binding<int> value, int minimum, int maximum, QWidget *parent = nullptr);

    QString text() const;
    QToolButton *downButton() const { return m_down; }
    QToolButton *upButton() const { return m_up; }
    // Reads the binding again, writing nothing.
    void refresh();

private:
    void step(int by);

    QString m_prefix;
    Binding<int> m_value;
    int m_minimum;
    int m_maximum;
    QLabel *m_label;
    QToolButton *m_down;
    QToolButton *m_up;
};
