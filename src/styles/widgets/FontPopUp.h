#pragma once

// The font picker: a pop-up of the font groups ("Vist", "System", "Mac"), each font's row titled
// with its label and drawn in its own face at 14 points, as a style naming it would draw. The row
// of the bound font name is the one shown; a name no option has shows no row. Choosing a row
// writes its name through the binding.
//
// Threads: main thread.

#include "Binding.h"
#include "StyledPopUpButton.h"

#include <QString>
#include <QWidget>

class FontPopUp : public QWidget
{
    Q_OBJECT

public:
    explicit FontPopUp(Binding<QString> fontName, QWidget *parent = nullptr);
    void refresh();

    StyledPopUpButton *button() const { return m_button; }

private:
    StyledMenu menu() const;

    Binding<QString> m_fontName;
    // Made once: resolving 38 faces on every refresh would cost each step of a slider drag.
    QList<StyledMenuSection> m_sections;
    StyledPopUpButton *m_button = nullptr;
};
