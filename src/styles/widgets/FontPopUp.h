#pragma once

// The pop-up of the offered fonts, each row in its own font. Main thread.

#include "Binding.h"

#include <QString>
#include <QWidget>

class FontPopUp : public QWidget
{
    Q_OBJECT
public:
    explicit FontPopUp(Binding<QString> fontName, QWidget *parent = nullptr);
    void refresh();

private:
    Binding<QString> m_fontName;
};
