#pragma once

// The look of an alert or prompt without a title bar: the window is a rounded card, cut to its
// shape by a mask (which rounds it on any X server, with or without a compositor) and painted in
// the window's colour with a hairline border.
//
// Threads: main thread.

class QWidget;

namespace kit {

// Cuts `window` to the card's rounded shape; called again at each resize.
void maskAsCard(QWidget &window);
// Paints the card over the whole of `window`, from its paint event.
void paintSheetCard(QWidget &window);

} // namespace kit
