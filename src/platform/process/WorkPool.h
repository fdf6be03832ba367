#pragma once

// The pools long work runs on, one per kind of work: probes (render/media/ProbePool.h), photos and
// their still movies (render/media/StillPool.h), file copies (CopyPool.h) and sound files
// (SoundPool.h). None of it runs on Qt's global pool: Qt scales images smoothly there, and the
// main thread waits for that scaling whenever it paints one, so long work queued ahead of it
// would freeze the window for as long as the work takes.
//
// Each pool is made on first use and kept for the program's life. Like Qt's global pool, every
// one is waited for as the application object goes, so that no task still runs while the
// program's statics and libraries are torn down after it.
//
// Threads: any.

class QThreadPool;

// A new pool of `threads` threads, waited for as the application object goes.
QThreadPool *makeWorkPool(int threads);
// One thread fewer than the processor has cores, at least one: work started all at once then
// leaves a core to the main thread.
int threadsBesideMainThread();
