/*
 * Paints each media row by hand and shares its geometry with the mouse handling. paint() lays the
 * row out from both ends: the kind symbol at the left, the export symbol and the facts at the
 * right, and the name and place in what is left between them. exportButton() is the one source of
 * the button's rectangle, so the drawing, the tooltip and the list's click test agree. Rendered
 * symbols are kept in m_symbols and reused from one paint to the next.
 */
#include "workspace/widgets/media/MediaFileDelegate.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "workspace/widgets/media/MediaFileModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int padding = 2;
constexpr int spacing = 8;
constexpr int kindWidth = 16;
constexpr int buttonSide = 22;

} // namespace

MediaFileDelegate::MediaFileDelegate(QWidget *view)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_nameFont(kit::font(kit::TextRole::callout, kit::Weight::medium))
    , m_placeFont(kit::font(kit::TextRole::caption, kit::Weight::regular))
    , m_factsFont(kit::monoDigits(kit::TextRole::caption))
{
}

QRect MediaFileDelegate::exportButton(const QRect &item)
{
    // QRect::right() is left + width - 1, hence the + 1: an item 34 high that spans x 0 to 299
    // gets a button from x 278 to 299 and y 5 to 26.
    return {item.right() - buttonSide + 1, item.center().y() - buttonSide / 2, buttonSide, buttonSide};
}

const QPixmap &MediaFileDelegate::symbol(const QString &name, int points) const
{
    // The name alone is the key, so a given name must be asked for with one size. The reference
    // returned points into the hash and may not survive the next insertion, so use it before
    // asking for another symbol.
    auto found = m_symbols.find(name);
    if (found == m_symbols.end())
        found = m_symbols.insert(name,
                                 kit::Icons::pixmap(name, points, kit::colour(kit::Colour::textSecondary),
                                                    m_view->devicePixelRatioF()));
    return *found;
}

void MediaFileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const auto *model = qobject_cast<const MediaFileModel *>(index.model());
    if (!model)
        return;
    const MediaFileRow &row = model->row(index.row());
    const QRect area = option.rect.adjusted(0, padding, 0, -padding);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver) {
        painter->setBrush(kit::colour(kit::Colour::fillSubtle));
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(area, 5, 5);
    }

    const QPixmap &kind = symbol(MediaFiles::kindSymbol(row.asset.kind), 14);
    const QRect kindArea(area.left() + 4, area.top(), kindWidth, area.height());
    if (!kind.isNull())
        painter->drawPixmap(kindArea.center() - QPoint(7, 7), kind);

    const QRect button = exportButton(option.rect);
    const QPixmap &share = symbol(QStringLiteral("square.and.arrow.up"), 11);
    if (!share.isNull())
        painter->drawPixmap(button.center() - QPoint(5, 5), share);

    // Placed from the button leftwards: in a row 500 wide starting at 0 the button begins at 478,
    // so facts 80 wide begin at 390. The name and place then run from 28 to 382, a width of 354.
    const QString facts = MediaFiles::factsText(row);
    const QFontMetrics factsMetrics(m_factsFont);
    const int factsWidth = factsMetrics.horizontalAdvance(facts);
    const QRect factsArea(button.left() - spacing - factsWidth, area.top(), factsWidth, area.height());
    painter->setFont(m_factsFont);
    painter->setPen(kit::colour(kit::Colour::textTertiary));
    painter->drawText(factsArea, Qt::AlignVCenter | Qt::AlignLeft, facts);

    const int textLeft = kindArea.right() + 1 + spacing;
    // Long facts in a narrow row can leave less than nothing here; the clamp keeps the rectangles
    // and the elision from getting a negative width.
    const int textWidth = std::max(0, factsArea.left() - spacing - textLeft);
    const QFontMetrics nameMetrics(m_nameFont);
    const QFontMetrics placeMetrics(m_placeFont);
    const int textHeight = nameMetrics.height() + 1 + placeMetrics.height();
    const int top = area.top() + (area.height() - textHeight) / 2;
    painter->setFont(m_nameFont);
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(row.asset.displayName, Qt::ElideRight, textWidth));
    // The place loses its middle so that both ends stay readable, while the name above loses its
    // end.
    painter->setFont(m_placeFont);
    painter->setPen(kit::colour(kit::Colour::textTertiary));
    painter->drawText(QRect(textLeft, top + nameMetrics.height() + 1, textWidth, placeMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      placeMetrics.elidedText(MediaFiles::placeText(row), Qt::ElideMiddle, textWidth));
    painter->restore();
}

QSize MediaFileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

bool MediaFileDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QRect button = exportButton(option.rect);
    // Returning true ends the event here, so the base class does not go on to show the row's own
    // tooltip.
    if (event->type() == QEvent::ToolTip && button.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Export a copy of this file"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
