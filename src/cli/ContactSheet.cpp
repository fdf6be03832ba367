/*
 * Works out the times a contact sheet shows, lays out its cells and paints the stills with their
 * time labels. frameCount() and times() test the same expression against the end, so the count
 * agrees with the list made later. draw() takes its geometry from Layout and its labels from
 * Label, which measures its font once and then serves the whole sheet.
 */
#include "ContactSheet.h"

#include "kit/Palette.h"
#include "model/text/TimeFormat.h"
#include "render/composition/CompositionBuilder.h"
#include "styles/CaptionFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ContactSheet {

namespace {

// Beyond this a double no longer holds every whole number.
constexpr double kExactCounts = 9007199254740992.0;

constexpr double kLabelPixels = 13;
constexpr double kBoxInset = 6;
constexpr double kTextInset = 5;
constexpr double kTextLift = 2;

QFont labelFont()
{
    CaptionStyle style;
    style.fontName = QStringLiteral("system:semibold");
    style.fontSize = kLabelPixels;
    return nsFont(style, 1);
}

// A time label with digits of one width, so labels of equal form line up from cell to cell.
class Label
{
public:
    Label()
        : m_font(labelFont())
        , m_metrics(m_font)
    {
        // The widest of the ten digits becomes the advance of them all.
        for (char digit = '0'; digit <= '9'; ++digit)
            m_digit = std::max(m_digit, m_metrics.horizontalAdvance(QLatin1Char(digit)));
    }

    double width(const QString &text) const
    {
        double width = 0;
        for (const QChar c : text)
            width += advance(c);
        return width;
    }

    void draw(QPainter &painter, QPointF origin, const QString &text) const
    {
        const QRectF box(origin + QPointF(kBoxInset, kBoxInset),
                         QSizeF(width(text) + 2 * kTextInset, m_metrics.height() + 2 * kTextLift));
        painter.fillRect(box, kit::colour(kit::Colour::shadow, 0.65));
        painter.setFont(m_font);
        painter.setPen(kit::colour(kit::Colour::bright));
        double x = box.left() + kTextInset;
        const double baseline = box.bottom() - kTextLift - m_metrics.descent();
        for (const QChar c : text) {
            // A digit narrower than its slot is centred in it; for other characters the inset is
            // 0.
            const double inset = (advance(c) - m_metrics.horizontalAdvance(c)) / 2;
            painter.drawText(QPointF(x + inset, baseline), QString(c));
            x += advance(c);
        }
    }

private:
    double advance(QChar c) const { return c.isDigit() ? m_digit : m_metrics.horizontalAdvance(c); }

    // Declared before m_metrics, which is built from it: members are initialized in declaration
    // order.
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_digit = 0;
};

} // namespace

double frameCount(double start, double end, double every)
{
    // The division may round to the wrong side of a whole number, so the loops below correct the
    // estimate with the sums times() uses. From 0 to 10 every 4, ceil(2.5) gives 3: the third
    // time, 8, is before 10 and a fourth, 12, is not, so 3 stands.
    const double estimate = std::ceil((end - start) / every);
    if (!std::isfinite(estimate))
        return std::numeric_limits<double>::max();
    // Past this bound adding or taking 1 may leave a double unchanged, and the loops below might
    // not end.
    if (estimate > kExactCounts)
        return estimate;
    double count = std::max(estimate, 1.0);
    while (count > 1 && start + (count - 1) * every >= end)
        --count;
    while (start + count * every < end)
        ++count;
    return count;
}

QList<double> times(double start, double end, double every)
{
    QList<double> made;
    // Each time is multiplied out from the start, so rounding errors do not add up from step to
    // step.
    for (qint64 i = 0; start + double(i) * every < end; ++i)
        made.append(start + double(i) * every);
    if (made.isEmpty())
        made.append(start);
    return made;
}

QString tooMany(double count)
{
    // The cast to qint64 is exact up to the bound; a larger count is shown with three significant
    // digits, such as 1e+20.
    const QString number
        = count <= kExactCounts ? QString::number(qint64(count)) : QString::number(count, 'g', 3);
    return number
        + QStringLiteral(
               " frames is too many for one sheet; use a larger every or a narrower start/end (48 at "
               "most).");
}

QSize Layout::sheetSize() const
{
    // There is one gap more than there are cells in each direction: 3 columns of 320 pixels need
    // 960 + 4 × 6 = 984.
    return QSize(columns * cell.width() + gap * (columns + 1), rows() * cell.height() + gap * (rows() + 1));
}

QPoint Layout::cellOrigin(int index) const
{
    // With 3 columns, index 4 falls in row 1, column 1; at a cell width of 320 its left edge is 6
    // + 1 × 326 = 332.
    const int row = index / columns;
    const int column = index - row * columns;
    return QPoint(gap + column * (cell.width() + gap), gap + row * (cell.height() + gap));
}

QSize cellSize(int width, AspectPreset aspect)
{
    const QSizeF canvas = CompositionBuilder::defaultRenderSize(aspect);
    return QSize(width, int(std::round(width * canvas.height() / canvas.width())));
}

QImage draw(const QList<FrameRenderer::Still> &stills, const Layout &layout)
{
    QImage sheet(layout.sheetSize(), QImage::Format_RGBA8888_Premultiplied);
    if (sheet.isNull())
        return sheet;
    sheet.fill(kit::colour(kit::Colour::window));
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing
                           | QPainter::TextAntialiasing);
    const Label label;
    for (int i = 0; i < stills.size(); ++i) {
        // The sheet was sized from layout.count, but this loop runs over the stills, so the two
        // must agree for the cells to fill the sheet.
        const QRect cell(layout.cellOrigin(i), layout.cell);
        if (stills[i].image)
            painter.drawImage(cell, *stills[i].image);
        else
            painter.fillRect(cell, kit::colour(kit::Colour::videoBlack));
        label.draw(painter, cell.topLeft(), TimeFormat::timecode(stills[i].time, true));
    }
    return sheet;
}

} // namespace ContactSheet
