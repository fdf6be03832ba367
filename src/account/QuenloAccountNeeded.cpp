#include "QuenloAccountNeeded.h"

QuenloAccountNeeded &QuenloAccountNeeded::instance()
{
    static QuenloAccountNeeded center;
    return center;
}
