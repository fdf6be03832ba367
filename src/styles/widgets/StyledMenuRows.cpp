/*
 * Flattens a StyledMenu into rows, sums it up as a string for comparison, and draws rows into a
 * PNG. The flat order matters beyond this code: the button uses a row's position here as its
 * position in the list's model. The functions keep no state, so equal menus give equal signatures.
 */
#include "StyledMenuRows.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QPainter>

namespace {

constexpr int dumpWidth = 420, bandHeight = 40, leading = 12, imageGap = 10;

StyledMenuRow bare(StyledMenuRow::Kind kind, const QString &title = {})
{
    StyledMenuRow row;
    row.kind = kind;
    row.title = title;
    return row;
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

void drawRow(QPainter &painter, const StyledMenuRow &row, int top)
{
    qreal x = leading;
    if (!row.image.isNull()) {
        const QSizeF size = row.image.deviceIndependentSize();
        painter.drawImage(QRectF(QPointF(x, top + (bandHeight - size.height()) / 2), size), row.image);
        x += size.width() + imageGap;
    }
    painter.setFont(row.font.value_or(kit::font(kit::TextRole::body)));
    painter.setPen(kit::colour(kit::Colour::text));
    painter.drawText(QRectF(x, top, dumpWidth - x, bandHeight), Qt::AlignLeft | Qt::AlignVCenter, row.title);
}

} // namespace

QList<StyledMenuRow> styledMenuRows(const StyledMenu &menu)
{
    QList<StyledMenuRow> rows;
    if (menu.pullDownTitle)
        rows << bare(StyledMenuRow::Kind::title, *menu.pullDownTitle);
    for (const StyledMenuSection &section : menu.sections) {
        if (!section.title.isEmpty())
            rows << bare(StyledMenuRow::Kind::header, section.title);
        // The values are given by position and follow the field order of StyledMenuRow; extra is
        // left at its default of -1.
        for (const StyledMenuItem &item : section.items)
            rows << StyledMenuRow {
                StyledMenuRow::Kind::item, item.title, item.font, item.image, item.checked, item.id};
    }
    if (!menu.extras.isEmpty())
        rows << bare(StyledMenuRow::Kind::separator);
    for (qsizetype n = 0; n < menu.extras.size(); ++n) {
        StyledMenuRow row = bare(StyledMenuRow::Kind::extra, menu.extras[n].title);
        row.id = QStringLiteral("extra:%1").arg(n);
        row.extra = n;
        rows << row;
    }
    return rows;
}

// A checked item "x" titled "X" without an image, in a section "A", with the selection "x" and an
// extra "Edit", gives A, then U+0001, then x|X|true|false|x|Edit. An absent selection reads the
// same as an empty one.
QString styledMenuSignature(const StyledMenu &menu)
{
    QStringList parts;
    for (const StyledMenuSection &section : menu.sections) {
        parts << section.title;
        for (const StyledMenuItem &item : section.items)
            parts << item.id + u'|' + item.title + u'|' + flag(item.checked) + u'|'
                    + flag(!item.image.isNull());
    }
    QString signature = parts.join(QChar(0x0001));
    signature += u'|' + menu.selection.value_or(QString()) + u'|';
    for (const StyledMenuExtra &extra : menu.extras)
        signature += extra.title;
    return signature;
}

bool writeStyledMenuRows(const QList<StyledMenuRow> &rows, const QString &path)
{
    // No rows would mean an image of height 0, which is null and cannot be painted; whatever is at
    // the path stays as it is.
    if (rows.isEmpty())
        return false;
    QImage image(dumpWidth, bandHeight * int(rows.size()), QImage::Format_ARGB32_Premultiplied);
    image.fill(kit::colour(kit::Colour::raised));
    {
        // The inner scope ends the painter, and with it the drawing, before the image is saved.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        for (qsizetype i = 0; i < rows.size(); ++i)
            drawRow(painter, rows[i], bandHeight * int(i));
    }
    return image.save(path, "PNG");
}
