#pragma once

// Paints one project card at the leading edge of its grid cell: the 9:16 poster box (black, rounded,
// the thumbnail scaled to fit whole, or the "film.stack" symbol until a poster is ready or when it
// cannot be read), a 1-wide inner border of white at 12 %, 50 % while the pointer is over the card,
// then the name and the line of facts, each on one line. Posters come from the PosterCache; the
// delegate keeps nothing. Main thread.

#include <QImage>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class PosterCache;
class ProjectListModel;

class ProjectCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardWidth = 132;
    static constexpr double posterHeight = cardWidth * 16.0 / 9.0;

    // `hovered` gives the row under the pointer, if any.
    ProjectCardDelegate(const ProjectListModel &model, PosterCache &posters,
                        std::function<std::optional<int>()> hovered, QObject *parent = nullptr);

    // The least width of a column: the card's, or the facts line's when that is wider, so a
    // card's line of facts shows whole rather than cut at the next card.
    static int columnWidth();
    // The card's height: poster, name and facts with 6 between them.
    static int cardHeight();
    // The card's rectangle in a cell.
    static QRect cardRect(const QRect &cell);
    // The poster box in a card.
    static QRectF posterRect(const QRect &card);

    // The name and facts may run past the poster to the next card's gap: `width`, at least the
    // card's own.
    void setTextWidth(int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintPoster(QPainter &painter, const QRectF &box, int row, double scale) const;

    const ProjectListModel &m_model;
    PosterCache &m_posters;
    std::function<std::optional<int>()> m_hovered;
    int m_textWidth = cardWidth;
    // The placeholder symbol, drawn once per screen scale.
    mutable QImage m_placeholder;
};
