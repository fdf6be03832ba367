#pragma once

// The geometry and drawing of one bar row: the time column (start over end, 52 wide), the words
// (one to four wrapped lines) and the bar menu's symbol (22 wide), 10 apart with 3 above and
// below, and the accent background of the bar under the playhead. Main thread.

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QStyleOptionViewItem;
struct CaptionBar;

namespace BarRowLook {

// The parts of a row whose rectangle is `row`.
struct Parts
{
    QRect time;
    QRect text;
    QRect menu;
};
Parts parts(const QRect &row);

QFont textFont();
// Height of `lines` lines of the words' font.
int textHeight(int lines);
// The lines the words take at `width`, from one to four; long words are measured by their start.
int lineCount(const QString &text, int width);
int rowHeight(const QString &text, int rowWidth);

struct RowState
{
    bool active = false;
    bool selected = false;
    bool locked = false;
    // The field shows the words itself while it edits them.
    bool editing = false;
};
void paint(QPainter &painter, const QRect &row, const CaptionBar &bar, const RowState &state);

} // namespace BarRowLook
