/*
 * Wraps dlopen and dlsym so that a failure comes back as a Result with the loader's message.
 * moduleEntry() chains open() and symbol() over the candidate paths.
 */
#include "platform/process/SharedLibrary.h"

#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace SharedLibrary {

namespace {

Error loaderError()
{
    // dlerror() clears the message as it hands it over, so this must run once, right after the
    // failing call.
    const char *reason = dlerror();
    return Error {reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown reason")};
}

} // namespace

Result<void *> open(const QByteArray &soname)
{
    // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at its first
    // call.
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

Result<void *> moduleEntry(const QStringList &places, const char *name)
{
    QStringList reasons;
    for (const QString &place : places) {
        const Result<void *> module = open(QFile::encodeName(place));
        if (!module) {
            reasons.append(module.error().message);
            continue;
        }
        const Result<void *> entry = symbol(*module, name);
        if (entry)
            return entry;
        reasons.append(entry.error().message);
    }
    return Error {reasons.join(QStringLiteral("; "))};
}

} // namespace SharedLibrary
