#pragma once

// Scroll areas and lists that lie on a surface drawn by their parent: no background of their own
// (seeThrough), and thin rounded scroll bars on a clear track, which show only where there is
// something to scroll (useThinScrollBars).
//
// Threads: main thread.

class QAbstractScrollArea;

namespace kit {

void seeThrough(QAbstractScrollArea &area);
void useThinScrollBars(QAbstractScrollArea &area);

} // namespace kit
