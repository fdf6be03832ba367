/*
 * Prepares a text once, in the constructor, and then paints or outlines its lines on request. Line
 * separators and break opportunities go in before the layout gets the text; filling the lines then
 * records their sizes in the layout's own units, and the scale enters only when something is
 * measured or drawn. Painting and outlining take their line origins, cut-off and transform from
 * the same helpers, which keeps strokes and fills aligned.
 */
#include "render/captions/CaptionTextLayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>

namespace {

constexpr QChar zeroWidthSpace(0x200B);
constexpr QChar zeroWidthJoiner(0x200D);

// QTextLayout breaks lines only at the Unicode line separator; the texts carry "\n" and "\r\n".
QString withLineSeparators(QString text)
{
    // The pair is replaced first: taken singly, its two characters would give two separators and
    // an empty line between them.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// A zero-width space after every `longestRun` characters of a word, where it splits no character:
// not inside a surrogate pair, not before a combining mark, not after a joiner.
QString withBreaksInLongWords(const QString &text)
{
    QString broken;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool splitsNothing = !c.isLowSurrogate() && !c.isMark() && text[i - (i > 0)] != zeroWidthJoiner;
        // In 600 letters without a space, breaks go in before indexes 256 and 512. Where the
        // character due for a break may not be split off, the run keeps growing and the break
        // waits for the next one that may.
        if (run >= CaptionTextLayout::longestRun && splitsNothing) {
            // The copy starts at the first break, so a text without long words is returned as it
            // came.
            if (broken.isEmpty())
                broken = text.first(i);
            broken.append(zeroWidthSpace);
            run = 0;
        }
        run = c.isSpace() || c == zeroWidthSpace ? 0 : run + 1;
        if (!broken.isEmpty())
            broken.append(c);
    }
    return broken.isEmpty() ? text : broken;
}

} // namespace

CaptionTextLayout::CaptionTextLayout(const QString &text, const QFont &font, double wrapWidth, double scale)
    : m_layout(std::make_unique<QTextLayout>(withBreaksInLongWords(withLineSeparators(text)), font))
    , m_scale(scale)
{
    layOut(wrapWidth);
}

void CaptionTextLayout::layOut(double wrapWidth)
{
    // Left-aligned in the layout; each line is centred by hand, right-to-left lines included.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    // Keeps the shaped glyphs after endLayout(), so that drawing and outlining need not shape the
    // text again.
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    double y = 0;
    double width = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        // Has to come before the height is read below, or the lines would be stacked without the
        // leading.
        line.setLeadingIncluded(true);
        line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    m_layout->endLayout();
    m_size = QSizeF(width, y);
}

QPointF CaptionTextLayout::lineOrigin(int index, double width) const
{
    const QTextLine line = m_layout->lineAt(index);
    // For a box 200 wide as drawn at scale 2, a line of natural width 60 starts at (100 - 60) / 2
    // = 20. The line's own x is taken off because Qt adds the line's position when drawing; its y
    // comes in the same way, hence the 0 here.
    return QPointF((width / m_scale - line.naturalTextWidth()) / 2 - line.x(), 0);
}

int CaptionTextLayout::linesAbove(double top, double bottom) const
{
    int count = 0;
    while (count < m_layout->lineCount() && top + m_scale * m_layout->lineAt(count).y() < bottom)
        ++count;
    return count;
}

QTransform CaptionTextLayout::drawnAt(const QPointF &origin) const
{
    // Scales first and moves second, so the origin itself is not scaled.
    return QTransform::fromScale(m_scale, m_scale) * QTransform::fromTranslate(origin.x(), origin.y());
}

void CaptionTextLayout::draw(QPainter &painter, const QPointF &origin, double width, double bottom) const
{
    painter.save();
    painter.setTransform(drawnAt(origin), true);
    for (int i = 0, shown = linesAbove(origin.y(), bottom); i < shown; ++i)
        m_layout->lineAt(i).draw(&painter, lineOrigin(i, width));
    painter.restore();
}

QPainterPath CaptionTextLayout::outline(const QPointF &origin, double width, double bottom) const
{
    QPainterPath path;
    for (int i = 0, shown = linesAbove(origin.y(), bottom); i < shown; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        const QPointF shift = lineOrigin(i, width);
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g)
                path.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g] + shift));
        }
    }
    return drawnAt(origin).map(path);
}
