#pragma once

// A caption's words laid out for drawing: centred lines wrapped at word boundaries (a word wider
// than the wrap width breaks anywhere), line breaks of the text kept, the font's leading included.
// Measuring and the glyph outlines come from the same layout, so the outline pass strokes exactly
// the glyphs the fill pass draws.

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
    CaptionTextLayout(const QString &text, const QFont &font, double wrapWidth);

    // The widest line's natural width and the lines' total height, in pixels.
    QSizeF measuredSize() const { return m_size; }

    // Draws the text with its lines centred in a box `width` wide whose top-left corner is `origin`.
    void draw(QPainter &painter, const QPointF &origin, double width) const;
    // The glyph outlines as `draw` places them.
    QPainterPath outline(const QPointF &origin, double width) const;

private:
    QPointF lineOrigin(int line, const QPointF &origin, double width) const;

    std::unique_ptr<QTextLayout> m_layout;
    QSizeF m_size;
};
