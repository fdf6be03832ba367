#pragma once

// The parts the inspector's panes share, made of the kit's (fonts, tones and buttons from
// src/kit): the pane's scroll area and its column of sections, the header's badge row and
// deselect button, the small buttons, the orange note of a locked track and dimmed controls.
// Main thread.

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace PaneParts {

// A side pane's scroll area: `width` wide, framed by nothing, scrolled only up and down, on the
// panel colour. While its scroll bar shows, the bar stands in the page's right margin: that margin
// narrows by the bar's width (the left one is the measure), so the sections keep their width and
// nothing on the page runs under the bar or past the window's edge.
void setUpPane(QScrollArea *pane, int width);
// Has every layout of a page not shown yet measure its rows again. A size a row takes before its
// first show reaches no layout (Qt passes size changes on only from widgets that show), so the pane
// would size the page by the rows' old sizes and squeeze them over each other.
void measureAfresh(QWidget &page);
// The column of a pane's content: no margins, sections a section's gap apart.
QVBoxLayout *sectionColumn(QWidget *owner);
// The header's second row: the capsule with a track's name in capitals, then a kind word in the
// tertiary tone.
QHBoxLayout *badgeRow(QLabel *&badge, QLabel *&kindWord, QWidget *parent);
// A small bordered button with a symbol; its objectName is its title and its "symbol" property the
// symbol's name, for tests and tools.
QPushButton *smallButton(const QString &symbol, const QString &title, QWidget *parent = nullptr);
// The borderless "xmark.circle.fill" button with the help `help`.
QPushButton *closeButton(const QString &name, const QString &help, QWidget *parent = nullptr);
QPushButton *deselectButton(QWidget *parent = nullptr);
// The "lock.fill" note of a locked track, in the warning colour.
QWidget *lockNote(QLabel *&text, QWidget *parent = nullptr);
// Enables the control, or disables it and draws it at 35 % opacity.
void enableOrDim(QWidget *control, bool enabled);

} // namespace PaneParts
