#pragma once

// Text fields and lists that stand on a window's own background, where the style's frame, a shade
// darker than a dark window, cannot be seen: the theme's style (ThemeStyle.h) draws them as a
// rounded card in the field colour with a hairline edge, in the accent while a field has the
// keyboard focus.
//
// Threads: main thread.

class QAbstractScrollArea;
class QLineEdit;
class QWidget;

namespace kit {

void frameField(QLineEdit &field);
// The list's rows lie on the card: its viewport draws no background of its own.
void frameField(QAbstractScrollArea &list);
bool hasFieldFrame(const QWidget &widget);
// A field that lies on a card its parent draws: no frame and no background of its own.
void bareField(QLineEdit &field);

} // namespace kit
