#pragma once

// The geometry and drawing of one bar row: the time column (start over end, 52 wide), the words
// (one to four wrapped lines) and the bar menu's symbol (22 wide), 10 apart with 3 above and
// below, and the accent background of the bar under the playhead.
//
// A row's times and words are laid out once into a Drawing, which paints them again without
// measuring or shaping text; whoever keeps it lays the bar out again when `draws` turns false.
//
// Threads: main thread.

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;
class QStyleOptionViewItem;
struct CaptionBar;

namespace BarRowLayout {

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
};

// Whether a row draws its words: not while the field edits them and shows them itself.
enum class Words { drawn, hidden };

// The times and words of one bar laid out for a row `rowWidth` wide, each piece placed from the
// row's top left corner.
struct Drawing
{
    struct Piece
    {
        QPointF at;
        QStaticText text;
    };

    QString text;
    double start = 0;
    double end = 0;
    int rowWidth = 0;
    Words words = Words::drawn;
    Piece startTime;
    Piece endTime;
    // The words' lines, the fourth cut short with an ellipsis; or the placeholder for no words;
    // none when the words are hidden.
    QList<Piece> lines;
    bool placeholder = false;
};
Drawing layOut(const CaptionBar &bar, int rowWidth, Words words);
// Whether `drawing` still shows `bar` so in a row `rowWidth` wide.
bool draws(const Drawing &drawing, const CaptionBar &bar, int rowWidth, Words words);
void paint(QPainter &painter, const QRect &row, const Drawing &drawing, const RowState &state);

} // namespace BarRowLayout
