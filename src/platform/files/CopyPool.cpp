/*
 * Creates one pool on the first call and returns it from then on.
 */
#include "platform/files/CopyPool.h"

#include "platform/process/WorkPool.h"

QThreadPool &copyPool()
{
    static QThreadPool *const pool = makeWorkPool(2);
    return *pool;
}
