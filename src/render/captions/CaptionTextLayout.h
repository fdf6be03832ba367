#pragma once

// A caption's words laid out for drawing: centred lines wrapped at word boundaries (a word wider
// than the wrap width breaks anywhere), line breaks of the text kept, the font's leading included.
// Measuring and the glyph outlines come from the same layout, so the outline pass strokes exactly
// the glyphs the fill pass draws. A layout is drawn at a scale of its own: the text laid out once
// at one size shows the same glyphs in the same lines at every size it is drawn at.
//
// Cost: Qt looks for the next break across the whole rest of a word for every line it fills, so a
// word of n characters would take n² steps; words longer than `longestRun` get a break opportunity
// (an invisible zero-width space) after every `longestRun` characters, and laying out grows with
// the text. Drawing and outlining leave out the lines below the picture.

#include <QFont>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <QTransform>

#include <memory>

class QPainter;

class CaptionTextLayout
{
public:
    static constexpr qsizetype longestRun = 256;

    // Lines as long as fit in `wrapWidth`, drawn `scale` times the size of `font`.
    CaptionTextLayout(const QString &text, const QFont &font, double wrapWidth, double scale = 1);

    // The widest line's natural width and the lines' total height, in pixels as drawn.
    QSizeF measuredSize() const { return m_size * m_scale; }

    // Draws the text with its lines centred in a box `width` wide whose top-left corner is `origin`;
    // lines that start at or below `bottom` are left out. All three are in pixels as drawn.
    void draw(QPainter &painter, const QPointF &origin, double width, double bottom) const;
    // The glyph outlines as `draw` places them.
    QPainterPath outline(const QPointF &origin, double width, double bottom) const;

private:
    void layOut(double wrapWidth);
    // Where a line starts in the layout's own pixels, centred in a box at the origin that is
    // `width` pixels wide as drawn.
    QPointF lineOrigin(int line, double width) const;
    // The number of lines that start above `bottom` when the box's top lies at `top`, both in
    // pixels as drawn.
    int linesAbove(double top, double bottom) const;
    // The layout's pixels to those drawn in a box whose top-left corner is `origin`.
    QTransform drawnAt(const QPointF &origin) const;

    std::unique_ptr<QTextLayout> m_layout;
    // In the layout's own pixels.
    QSizeF m_size;
    double m_scale = 1;
};
