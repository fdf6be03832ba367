/*
 * Breaks a text into lines once, on construction, and afterwards draws them or returns their
 * glyphs as a path. Both go through lineOrigin, so an outline falls exactly on the drawn text when
 * origin and width are the same.
 */
#include "CaptionTextLayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>

namespace {

// QTextLayout breaks lines only at the Unicode line separator; the texts carry "\n" and "\r\n".
QString withLineSeparators(QString text)
{
    // The pair goes first: replaced singly, "\r\n" would become two separators and leave an empty
    // line between.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

} // namespace

CaptionTextLayout::CaptionTextLayout(const QString &text, const QFont &font, double wrapWidth)
    : m_layout(std::make_unique<QTextLayout>(withLineSeparators(text), font))
{
    // Left-aligned in the layout; each line is centred by hand, right-to-left lines included.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    double y = 0;
    double width = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // The size follows the widest line's text, not the wrap width, so a short text gives a
        // narrow box.
        width = std::max(width, line.naturalTextWidth());
    }
    m_layout->endLayout();
    m_size = QSizeF(width, y);
}

QPointF CaptionTextLayout::lineOrigin(int index, const QPointF &origin, double width) const
{
    const QTextLine line = m_layout->lineAt(index);
    return origin + QPointF((width - line.naturalTextWidth()) / 2 - line.x(), 0);
}

void CaptionTextLayout::draw(QPainter &painter, const QPointF &origin, double width) const
{
    for (int i = 0; i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).draw(&painter, lineOrigin(i, origin, width));
}

QPainterPath CaptionTextLayout::outline(const QPointF &origin, double width) const
{
    QPainterPath path;
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const QPointF shift = lineOrigin(i, origin, width);
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Glyph paths start at their own origin, while the positions are in the layout's
            // coordinates with the line's y included, so position plus shift puts each glyph in
            // place.
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                path.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g] + shift));
        }
    }
    return path;
}
