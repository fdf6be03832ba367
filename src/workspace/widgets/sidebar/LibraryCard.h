#pragma once

// The tinted card behind a Tessaline library's row: a rounded rectangle of corner radius `radius`
// filled with the library tint at 10 % and outlined inside its edge, 1 wide, with the tint at
// 75 %. A row is a LibraryCard (or holds one) and lays its content out inside it; the card draws
// only its background and keeps no state. Main thread.

#include <QColor>
#include <QWidget>

class QPainter;

class LibraryCard : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCard(double radius, QWidget *parent = nullptr);

    double radius() const { return m_radius; }

    // The library accent colour (LibraryLink::tint) at `alpha` times its own opacity.
    static QColor tint(double alpha = 1.0);
    // The card in `bounds`, for views that paint rather than hold a widget.
    static void paint(QPainter &painter, const QRectF &bounds, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};
