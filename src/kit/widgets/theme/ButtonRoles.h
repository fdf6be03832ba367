#pragma once

// The kinds of push button, each made one way: the theme's style (ThemeStyle.h) draws a button by
// the role set here, so no view styles a button itself. Tool buttons take the roles too: one that
// is not plain or link draws its panel always, so it is best not auto-raised.
//
//   prominent    the default action of a sheet or alert: filled with the accent, white title
//   bordered     every other action: a faint rounded fill that deepens while pressed
//   plain        a title or symbol alone, for rows and labels made of buttons; takes no focus
//   link         a plain button in the accent colour ("Open an existing workspace…")
//   destructive  a bordered button whose title is red ("Delete", "Remove")
//   stop         the one action that ends something under way (Stop recording): filled with the
//                destructive red, white title
//   segment      one of a row of checkable choices: a faint fill, stronger while chosen
//
// Threads: main thread.

#include <QColor>
#include <QString>

class QAbstractButton;
class QColor;
class QPushButton;
class QToolButton;
class QWidget;

namespace kit {

enum class ButtonRole { bordered, prominent, plain, link, destructive, segment, stop };

void setButtonRole(QAbstractButton &button, ButtonRole role);
// The role set on `widget`, bordered when none was set.
ButtonRole buttonRole(const QWidget &widget);
// Whether a role was set on `widget`; the style leaves other buttons as Fusion draws them.
bool hasButtonRole(const QWidget &widget);

// A push button of that title and role. A prominent button is also the dialog's default.
QPushButton *makeButton(const QString &title, ButtonRole role, QWidget *parent = nullptr);

// A borderless button showing only the symbol (Icons.h) in `tint`, `points` square inside a
// square of `side`, with the help as its tooltip; it takes no focus.
QToolButton *makeSymbolButton(const QString &symbol, int points, int side, const QColor &tint,
                              const QString &help, QWidget *parent = nullptr);

// Leaves out the style's arrow on a tool button whose menu opens at once, for a button whose own
// symbol already says it opens a menu (an ellipsis, the guides).
void hideMenuArrow(QToolButton &button);

} // namespace kit
