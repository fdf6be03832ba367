#pragma once

// The thread project documents are read and decoded on (WorkPool.h): opening a document, reading
// one back after it changed on disk, importing one into a workspace. A document may be as large
// as the read limit, a gigabyte, and take tens of seconds to decode; on the main thread that would
// freeze every window for as long. One thread: documents share a disk, and the editor opens one
// at a time.
//
// Threads: any.

class QThreadPool;

QThreadPool &documentPool();
