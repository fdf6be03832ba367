#pragma once

// Text in the type scale's roles (TypeScale.h) and the palette's text tones (Palette.h): the
// labels of every view are made here, and a widget's text colour is set here.
//
// Threads: main thread.

#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QString>

class QLabel;
class QWidget;

namespace kit {

// A plain-text label of that role and tone.
QLabel *makeLabel(const QString &text, TextRole role, Colour tone = Colour::text, QWidget *parent = nullptr);
QLabel *makeLabel(const QString &text, TextRole role, Weight weight, Colour tone = Colour::text,
                  QWidget *parent = nullptr);
// The same, wrapping onto as many lines as it needs.
QLabel *makeNote(const QString &text, TextRole role, Colour tone = Colour::textSecondary,
                 QWidget *parent = nullptr);

// Draws `widget`'s text (window, field and button text) in the tone's colour from now on.
void setTone(QWidget &widget, Colour tone);
void setTextColour(QWidget &widget, const QColor &colour);

} // namespace kit
