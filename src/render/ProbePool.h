#pragma once

// The threads the media importer probes files on: a pool of their own, one thread fewer than the
// processor has cores, so that a document's probes, all started at once, leave a core to the main
// thread making its window. Made on first use and kept for the program's life.
//
// Threads: any.

class QThreadPool;

QThreadPool &probePool();
