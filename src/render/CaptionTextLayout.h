#pragma once

// A caption's words laid out for drawing: centred lines wrapped at word boundaries (a word wider
// than the wrap width breaks anywhere), line breaks of the text kept, the font's leading included.
// Measuring and the glyph outlines come from the same layout, so the outline pass strokes exactly
// the glyphs the fill pass draws.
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

#include <memory>

class QPainter;

class CaptionTextLayout
{
public:
    static constexpr qsizetype longestRun = 256;

    // Lines as long as fit in `wrapWidth`.
    CaptionTextLayout(const QString &text, const QFont &font, double wrapWidth);
    // The text of `breaks` in its lines, however wide each is in `font`: the breaks of a layout of
    // the text at another size.
    CaptionTextLayout(const QFont &font, const CaptionTextLayout &breaks);

    // The widest line's natural width and the lines' total height, in pixels.
    QSizeF measuredSize() const { return m_size; }

    // Draws the text with its lines centred in a box `width` wide whose top-left corner is `origin`;
    // lines that start at or below `bottom` are left out.
    void draw(QPainter &painter, const QPointF &origin, double width, double bottom) const;
    // The glyph outlines as `draw` places them.
    QPainterPath outline(const QPointF &origin, double width, double bottom) const;

private:
    void layOut(double wrapWidth);
    // The laid-out text with a line separator where each line but the last ends.
    QString brokenText() const;
    QPointF lineOrigin(int line, const QPointF &origin, double width) const;
    // The number of lines that start above `bottom`.
    int linesAbove(const QPointF &origin, double bottom) const;

    std::unique_ptr<QTextLayout> m_layout;
    QSizeF m_size;
};
