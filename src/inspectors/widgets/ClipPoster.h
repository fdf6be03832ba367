#pragma once

// The clip's poster in the inspector: its first frame fitted within 222 x 170 with rounded
// corners, or, without a picture, a 96 circle with a symbol ("film" on a video track, "waveform"
// elsewhere); and the clip's level badge over its bottom-right corner where the badge shows.
// Pure drawing: the pane hands it what to show. Main thread.

#include "inspectors/InspectorRows.h"

#include <QImage>
#include <QWidget>

#include <optional>

class ClipPoster : public QWidget
{
    Q_OBJECT

public:
    explicit ClipPoster(QWidget *parent = nullptr);

    void show(const std::optional<QImage> &picture, const QString &symbol,
              const std::optional<LevelBadge> &badge);

    bool hasPicture() const { return m_picture.has_value(); }
    QString symbol() const { return m_symbol; }
    const std::optional<LevelBadge> &badge() const { return m_badge; }

    // As tall as the picture fitted into the width given (the pane's less a scroll bar's), so a
    // layout asks again whenever the width changes.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF fittedPicture(double width) const;
    QRectF pictureRect() const;
    void paintBadge(QPainter &painter, QPointF bottomRight) const;

    std::optional<QImage> m_picture;
    QString m_symbol;
    std::optional<LevelBadge> m_badge;
};
