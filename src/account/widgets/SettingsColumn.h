#pragma once

// Where every pane of the Settings window puts its content, so that switching tabs never moves it:
// the pane's column sits at the top of a frame `frameWidth` wide that is centred across the pane,
// held at the frame's leading edge, and keeps `inset` between its edges and its content. A column
// narrower than the frame keeps the frame's leading edge; a pane narrower than the frame narrows
// both.
//
// Threads: main thread.

class QLayout;
class QWidget;

namespace SettingsColumn {

constexpr int frameWidth = 640;
constexpr int inset = 24;

// Lays `column` out in `pane`, which has no layout yet; both take it over. The column is given all
// the height up to its maximum, so a column that should keep its content at the top ends its
// layout with a stretch.
void place(QWidget &pane, QWidget &column);

// Gives `layout`, a column's own layout, the inset on every side.
void insetContent(QLayout &layout);

} // namespace SettingsColumn
