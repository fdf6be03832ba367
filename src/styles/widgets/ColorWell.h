#pragma once

// The colour well of a colour row: a small rounded button filled with its colour, over a
// checkerboard so that opacity shows. Clicking it is the row's business (it opens the dialog).
//
// Threads: main thread.

#include <QAbstractButton>
#include <QColor>

class ColorWell : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ColorWell(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    const QColor &color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
