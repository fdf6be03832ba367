#pragma once

// One labelled picture of the range sheet: a black box of the file's proportions with the frame at
// a time fitted inside it and centred, corners rounded by 4, and under it, 4 apart, the label and
// the time. Pure drawing: the sheet hands it the picture, the box's aspect and the time at every
// tick, so a frame that arrives later shows at the next one. Main thread.

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>

class FrameTile : public QWidget
{
    Q_OBJECT

public:
    explicit FrameTile(const QString &label, QWidget *parent = nullptr);

    // Shows `picture` (or a black box without one) in a box of `aspect`, captioned with `time`.
    void present(const std::optional<QImage> &picture, double aspect, double time);

    bool hasPicture() const { return m_picture.has_value(); }
    // The picture box in the tile's own coordinates.
    QRectF pictureBox() const;
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_caption;
    QSizeF m_box;
    std::optional<QImage> m_picture;
};
