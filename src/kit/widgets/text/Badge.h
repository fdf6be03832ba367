#pragma once

// A short word on a capsule ("TESSALINE LIBRARY", a track's name): the text in the badge's colour
// on a fill of that colour at a low opacity, or on a fill of its own, with the capsule's padding
// around it.
//
// Threads: main thread.

#include <QColor>
#include <QLabel>

namespace kit {

class Badge : public QLabel
{
    Q_OBJECT

public:
    // The text in `ink` on `ink` at 15 % opacity.
    Badge(const QString &text, const QColor &ink, QWidget *parent = nullptr);
    Badge(const QString &text, const QColor &ink, const QColor &fill, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};

} // namespace kit
