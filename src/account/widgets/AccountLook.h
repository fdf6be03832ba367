#pragma once

// The account views' type and colours in one place. The desktop text styles the designs name map
// once to pixel sizes and weights of the application font (one point of the designs is one pixel);
// the accent, primary and secondary colours come from the widget's palette (the dark theme's
// highlight, text and muted text), and orange is the one warning colour of the program.
//
// Threads: main thread.

#include <QColor>
#include <QFont>

#include <optional>

class QPushButton;
class QWidget;

namespace AccountLook {

enum class TextStyle { body, headline, callout, caption, title3 };

QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);

QColor accent(const QWidget &widget);
QColor primary(const QWidget &widget, double alpha = 1.0);
QColor secondary(const QWidget &widget);
QColor orange();

// Fills `widget` with a rounded card of the primary colour at `fillAlpha`, with a 1-pixel border at
// `borderAlpha` inside its edge; for paintEvent().
void paintCard(QWidget &widget, qreal radius, double fillAlpha, double borderAlpha);

// The views' push buttons: a faint rounded fill that deepens while pressed, roomy enough for
// their words.
void styleButton(QPushButton &button);

// Draws `widget`'s text in `colour` from now on.
void setTextColour(QWidget &widget, const QColor &colour);

} // namespace AccountLook
