#pragma once

// The inspector's former look, kept only for the subtitle sidebar (src/subtitles/widgets), which
// still calls it: its tones, symbols and text fonts come from the kit's palette, icons and type
// scale; its monospaced font stays the face the sidebar's rows are measured in. The inspector's own
// views call the kit. Main thread.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace InspectorLook {

enum class Weight { regular, medium, semibold, bold, light };
enum class Tone { primary, secondary, tertiary };

QFont font(int pixels, Weight weight = Weight::regular, bool monospaced = false);
QColor color(Tone tone);
QPixmap symbolPixmap(const QString &symbol, int pixels, const QColor &color, double scale);
// A label of `pixels` in `tone` that wraps onto as many lines as it needs.
QLabel *note(const QString &text, int pixels, Tone tone, QWidget *parent = nullptr);
void setTone(QWidget *widget, Tone tone);

} // namespace InspectorLook
