#pragma once

// The threads files are copied on (WorkPool.h): copies into a project (FileCopy.h), copies of
// projects (FolderCopy.h), of media out of them, and consolidation. Two threads: copies share a
// disk, and more at once only take turns on it.
//
// Threads: any.

class QThreadPool;

QThreadPool &copyPool();
