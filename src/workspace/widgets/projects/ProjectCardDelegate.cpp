/*
 * Draws a card from the top down: the poster or its placeholder, the border over it, then the two
 * text lines. The static geometry functions are the common measure for painting, size hints and
 * hit testing, so a change to the layout in paint() has to be matched in cardHeight(). Painting is
 * also what starts the decoding, because paintPoster() asks the cache for the image and falls back
 * to the symbol until it is ready.
 */
#include "workspace/widgets/projects/ProjectCardDelegate.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "workspace/widgets/projects/PosterCache.h"
#include "workspace/widgets/projects/ProjectListModel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int spacing = 6;
constexpr double cornerRadius = kit::Spacing::radiusCard;

QFont nameFont()
{
    return kit::font(kit::TextRole::callout, kit::Weight::semibold);
}

QFont factsFont()
{
    return kit::font(kit::TextRole::caption, kit::Weight::regular);
}

// A name may hold line breaks; the card shows it on one line.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return text;
}

} // namespace

ProjectCardDelegate::ProjectCardDelegate(const ProjectListModel &model, PosterCache &posters,
                                         std::function<std::optional<int>()> hovered, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_posters(posters)
    , m_hovered(std::move(hovered))
{
}

int ProjectCardDelegate::cardHeight()
{
    // The poster is 132 * 16 / 9 = 234.67 high and counts as 235, so that the text starts on a
    // whole pixel below it.
    return int(std::ceil(posterHeight)) + spacing + QFontMetrics(nameFont()).height() + spacing
        + QFontMetrics(factsFont()).height();
}

QRect ProjectCardDelegate::cardRect(const QRect &cell)
{
    return {cell.topLeft(), QSize(cardWidth, cardHeight())};
}

QRectF ProjectCardDelegate::posterRect(const QRect &card)
{
    return {QPointF(card.topLeft()), QSizeF(cardWidth, posterHeight)};
}

// Option and index are ignored: every card has the same size, which the grid's uniform item sizes
// rely on.
QSize ProjectCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {cardWidth, cardHeight()};
}

void ProjectCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QRect card = cardRect(option.rect);
    const QRectF box = posterRect(card);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintPoster(*painter, box, index.row(), painter->device()->devicePixelRatioF());

    // The row is asked for at each paint, so a change of hover needs no more than a repaint; an
    // empty function means no hover.
    const bool hovering = m_hovered && m_hovered() == index.row();
    // Painted after the poster with a transparent fill, so the border lies on top of the picture.
    kit::paintCard(*painter, box, cornerRadius, Qt::transparent,
                   kit::colour(kit::Colour::bright, hovering ? 0.5 : 0.12));

    // Rounded up as in cardHeight(), which keeps the last line inside the card's height.
    QRect line(card.left(), int(std::ceil(box.bottom())) + spacing, cardWidth,
               QFontMetrics(nameFont()).height());
    painter->setFont(nameFont());
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QString name = oneLine(index.data(Qt::DisplayRole).toString());
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(name, Qt::ElideRight, cardWidth));
    line.translate(0, line.height() + spacing);
    line.setHeight(QFontMetrics(factsFont()).height());
    painter->setFont(factsFont());
    painter->setPen(kit::colour(kit::Colour::textTertiary));
    const QString facts = index.data(ProjectListModel::factsRole).toString();
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(facts, Qt::ElideRight, cardWidth));
    painter->restore();
}

void ProjectCardDelegate::paintPoster(QPainter &painter, const QRectF &box, int row, double scale) const
{
    const Workspace::Entry &entry = m_model.entry(row);
    if (const std::optional<QUrl> thumbnail = entry.thumbnail()) {
        // Device pixels, not logical ones: at scale 2 the box of 132x234.67 asks for 264x469.
        // Moving to a screen of another scale therefore changes the size and starts a new decode.
        const QSize pixels = (box.size() * scale).toSize();
        // The modification time serves as the key, so a project saved again gets its thumbnail
        // decoded afresh.
        const PosterCache::Poster poster
            = m_posters.poster(thumbnail->toLocalFile(), entry.modified.toString(Qt::ISODateWithMs), pixels,
                               cornerRadius * scale);
        if (poster.state == PosterCache::State::ready) {
            // Framed already at the screen's pixels: a plain copy.
            painter.drawImage(QRectF(box.topLeft(), QSizeF(poster.image.size()) / scale), poster.image);
            return;
        }
    }
    kit::paintCard(painter, box, cornerRadius, kit::colour(kit::Colour::shadow));
    // One symbol is kept, for the scale painted last; another scale replaces it.
    if (m_placeholder.isNull() || m_placeholder.devicePixelRatio() != scale) {
        m_placeholder
            = kit::Icons::image(u"film.stack", QSizeF(28, 28), kit::colour(kit::Colour::textTertiary), scale);
        m_placeholder.setDevicePixelRatio(scale);
    }
    // 14 is half the symbol's side of 28, which centres it in the box.
    painter.drawImage(box.center() - QPointF(14, 14), m_placeholder);
}
