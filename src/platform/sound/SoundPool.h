#pragma once

// The threads sound files are written on (WorkPool.h): the chunks of a recording sent for
// transcription and the sound taken from a downloaded reel. One thread fewer than the processor
// has cores.
//
// Threads: any.

class QThreadPool;

QThreadPool &soundPool();
