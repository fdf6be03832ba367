#pragma once

// The welcome window's palette and type, in one place: greys as white levels, the dimmed text
// colours (secondary, tertiary, quaternary, each fainter than the one before), the orange of a
// missing folder or a problem, fonts in pixels (one point of the designs is one pixel here), and
// the views' symbols tinted. Main thread (fonts and pixmaps).

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QStringView>

class QLabel;
class QToolButton;
class QPainter;
class QPushButton;
class QWidget;

namespace WelcomeLook {

QColor grey(double whiteLevel, double alpha = 1.0);
QColor secondary(double alpha = 1.0);
QColor tertiary();
QColor quaternary();
QColor orange(double alpha = 1.0);

QFont font(int pixels, QFont::Weight weight = QFont::Normal);

// Style sheets of the two button looks: the prominent filled one and the quieter bordered one.
QString prominentButtonStyle();
QString borderedButtonStyle();

// A rounded rectangle filled with `fill` and outlined 1 wide inside its edge with `border`; either
// may be transparent.
void paintCard(QPainter &painter, const QRectF &bounds, double radius, const QColor &fill,
               const QColor &border = Qt::transparent);
// A borderless, transparent button that takes no focus, for labels made of widgets or plain text.
QPushButton *plainButton(QWidget *parent);

// A label of this text, size, weight and colour.
QLabel *label(const QString &text, int pixels, QFont::Weight weight, const QColor &colour,
              QWidget *parent = nullptr);
void setTextColour(QWidget &widget, const QColor &colour);

// The symbol in a square of `points`, tinted, for the screen `widget` shows on; a null pixmap when
// the symbol's icon is missing.
QPixmap symbol(QStringView name, int points, const QColor &colour, const QWidget &widget);

// The plain button of a row that stops using a folder: the "xmark.circle.fill" symbol at 13 in a
// 20 × 20 frame, in `colour`, with the help text.
QToolButton *stopButton(const QColor &colour, const QString &help, QWidget *parent);

// The program's mark: a rounded square with the film symbol, `points` wide.
QPixmap appIcon(int points, const QWidget &widget);

} // namespace WelcomeLook
