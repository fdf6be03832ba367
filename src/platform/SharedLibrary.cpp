/*
 * Wraps the dynamic loader so that a failed call comes back as an Error with the loader's own
 * words.
 */
#include "SharedLibrary.h"

#include <QString>

#include <dlfcn.h>

namespace SharedLibrary {

namespace {

Error loaderError()
{
    // dlerror() clears the message it returns, so it is called once, straight after the failure.
    const char *reason = dlerror();
    return Error {reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown reason")};
}

} // namespace

Result<void *> open(const QByteArray &soname)
{
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    if (void *library = dlopen(soname.constData(), RTLD_NOW | RTLD_LOCAL))
        return library;
    return loaderError();
}

Result<void *> symbol(void *library, const char *name)
{
    if (void *address = dlsym(library, name))
        return address;
    return loaderError();
}

} // namespace SharedLibrary
