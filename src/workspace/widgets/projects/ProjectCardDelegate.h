#pragma once

// Paints one project card at the leading edge of its grid cell: the 9:16 poster box (black, rounded,
// the thumbnail scaled to fit whole, or the "film.stack" symbol until a poster is ready or when it
// cannot be read), a 1-wide inner border of white at 12 %, 50 % while the pointer is over the card,
// then the name and the line of facts, each on one line within the card's width, cut with "…" when
// longer. Posters come from the PosterCache; the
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

    // The card's height: poster, name and facts with 6 between them.
    static int cardHeight();
    // The card's rectangle in a cell.
    static QRect cardRect(const QRect &cell);
    // The poster box in a card.
    static QRectF posterRect(const QRect &card);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintPoster(QPainter &painter, const QRectF &box, int row, double scale) const;

    const ProjectListModel &m_model;
    PosterCache &m_posters;
    std::function<std::optional<int>()> m_hovered;
    // The placeholder symbol, drawn once per screen scale.
    mutable QImage m_placeholder;
};
