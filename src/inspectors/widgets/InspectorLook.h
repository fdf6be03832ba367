#pragma once

// The inspectors' shared look: fonts by pixel size (a point of the designs is one
// device-independent pixel), the secondary and tertiary text tones, tinted symbols, wrapped notes,
// the track badge capsule and the small buttons. Main thread.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace InspectorLook {

enum class Weight { regular, medium, semibold, bold, light };
enum class Tone { primary, secondary, tertiary };

QFont font(int pixels, Weight weight = Weight::regular, bool monospaced = false);
QColor color(Tone tone);
// The symbol tinted in `color`, `pixels` square; an empty icon for a symbol without a drawing.
QIcon symbolIcon(const QString &symbol, int pixels, const QColor &color);
QPixmap symbolPixmap(const QString &symbol, int pixels, const QColor &color, double scale);

// A label of `pixels` in `tone` that wraps onto as many lines as it needs.
QLabel *note(const QString &text, int pixels, Tone tone, QWidget *parent = nullptr);
// The capsule with a track's name in capitals.
QLabel *trackBadge(QWidget *parent = nullptr);
// The header's second row: the track badge and a kind word (10 px, tertiary), 6 apart.
QHBoxLayout *badgeRow(QLabel *&badge, QLabel *&kindWord, QWidget *parent);
// A side pane's scroll area: `width` wide, framed by nothing, scrolled only up and down, on an
// opaque 10 % white.
void setUpPane(QScrollArea *pane, int width);
// The column of a pane's content: no margins, sections 18 apart.
QVBoxLayout *sectionColumn(QWidget *owner);
// A small push button with a symbol; its objectName is its title and its "symbol" property the
// symbol's name, for tests and tools.
QPushButton *smallButton(const QString &symbol, const QString &title, QWidget *parent = nullptr);
// The borderless "xmark.circle.fill" button with the help "Deselect (Esc)".
QPushButton *deselectButton(QWidget *parent = nullptr);
// The orange "lock.fill" note of a locked track.
QWidget *lockNote(QLabel *&text, QWidget *parent = nullptr);
void setTone(QWidget *widget, Tone tone);
// Enables the control, or disables it and draws it at 35 % opacity.
void enableOrDim(QWidget *control, bool enabled);

} // namespace InspectorLook
