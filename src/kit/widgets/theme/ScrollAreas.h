#pragma once

// Scroll areas and lists that lie on a surface drawn by their parent: no background of their own
// (seeThrough), and thin rounded scroll bars on a clear track, which show only where there is
// something to scroll (useThinScrollBars); a bar of its own, over a view that scrolls itself, gets
// the same look (useThinScrollBar).
//
// Threads: main thread.

class QAbstractScrollArea;
class QScrollBar;

namespace kit {

void seeThrough(QAbstractScrollArea &area);
void useThinScrollBars(QAbstractScrollArea &area);
void useThinScrollBar(QScrollBar &bar);

} // namespace kit
