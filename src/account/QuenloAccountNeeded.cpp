#include "QuenloAccountNeeded.h"

#include <QCoreApplication>

QuenloAccountNeeded &QuenloAccountNeeded::instance()
{
    // Lives on the application's thread whichever thread posts first, so it never outlives its own.
    static QuenloAccountNeeded *center = [] {
        auto *made = new QuenloAccountNeeded;
        if (QCoreApplication *application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return *center;
}
