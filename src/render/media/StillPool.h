#pragma once

// The threads photos are decoded and their still movies written on (platform/process/WorkPool.h), one
// thread fewer than the processor has cores: a document of many photos, all started at once,
// leaves a core to the main thread.
//
// Threads: any.

class QThreadPool;

QThreadPool &stillPool();
