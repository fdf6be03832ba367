/*
 * Draws text wrapped to the widget's width, with its line breaks kept. Size hints and painting
 * share layOut(), so the height asked for matches the lines drawn at that width. Each call lays
 * out afresh from the current text, font and alignment.
 */
#include "kit/widgets/text/WrappingText.h"
#include "kit/widgets/text/Labels.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// A wider label starts wrapping there instead of asking its layout for its whole line.
constexpr int preferredWidthLimit = 400;

// QTextLayout treats its text as a single paragraph and breaks at a line separator, not at a
// newline.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

WrappingText::WrappingText(const QFont &font, QWidget *parent)
    : QWidget(parent)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void WrappingText::setColour(const QColor &colour)
{
    kit::setTextColour(*this, colour);
}

void WrappingText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // Alignment moves lines within the width without changing where they break, so a repaint is
    // enough and the size hints stand.
    update();
}

// Fills the caller's layout, which can then be measured or drawn, and returns the total height.
// Each line is placed at the sum of the heights before it.
qreal WrappingText::layOut(QTextLayout &layout, int width) const
{
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.setText(withLineSeparators(m_text));
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int WrappingText::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, std::max(width, 1))));
}

int WrappingText::naturalWidth() const
{
    QTextLayout layout;
    // At this width practically only the text's own line breaks end a line, so the widest line
    // gives the unwrapped width.
    layOut(layout, QWIDGETSIZE_MAX);
    qreal widest = 0;
    for (int index = 0; index < layout.lineCount(); ++index)
        widest = std::max(widest, layout.lineAt(index).naturalTextWidth());
    // Rounded up, so that text given exactly this width does not wrap for a fraction of a pixel.
    return int(std::ceil(widest));
}

QSize WrappingText::sizeHint() const
{
    // Text 120 wide asks for 120; text 950 wide asks for 400 and the height it needs when wrapped
    // there.
    const int width = std::min(naturalWidth(), preferredWidthLimit);
    return {width, heightForWidth(width)};
}

QSize WrappingText::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()};
}

void WrappingText::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}
