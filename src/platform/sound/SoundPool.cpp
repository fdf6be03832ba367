/*
 * Hands every caller one pool, made on the first call.
 */
#include "platform/sound/SoundPool.h"

#include "platform/process/WorkPool.h"

QThreadPool &soundPool()
{
    static QThreadPool *const pool = makeWorkPool(threadsBesideMainThread());
    return *pool;
}
