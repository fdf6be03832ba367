#pragma once

// Text fields in the kit's look: a multi-line field drawn as a rounded card whose edge takes the
// accent while it has the keyboard focus, and a bare field, a name edited where it is shown (no
// frame and no fill of its own, so it reads as the title it edits).
//
// Threads: main thread.

class QAbstractScrollArea;
class QLineEdit;

namespace kit {

// The area keeps its own text and scrolling; its viewport becomes see-through over the card.
void frameField(QAbstractScrollArea &area);
void bareField(QLineEdit &field);

} // namespace kit
