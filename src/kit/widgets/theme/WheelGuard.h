#pragma once

// Controls that change a value under the mouse wheel (pop-up lists, sliders, steppers) take the
// wheel only while they have the keyboard focus. Otherwise the wheel goes on to the panel they sit
// in, so scrolling a column of controls never changes one as it passes under the pointer, and never
// makes an undo step of it. The wheel no longer gives such a control the focus either: a click or
// Tab does.
//
// Threads: main thread.

class QApplication;

namespace kit {

// Guards every control of the application from now on; calling it again changes nothing.
void guardControlsFromWheel(QApplication &application);

} // namespace kit
