/*
 * One pool serves all callers, created on the first call and then reused.
 */
#include "SoundPool.h"

#include "WorkPool.h"

QThreadPool &soundPool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
