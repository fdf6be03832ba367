#pragma once

// The threads media files are opened and probed on: the importer's, the command line's probe,
// transcription's, the reels' and the black filler's (platform/process/WorkPool.h), one thread fewer than
// the processor has cores, so that a document's probes, all started at once, leave a core to the
// main thread making its window.
//
// Threads: any.

class QThreadPool;

QThreadPool &probePool();
