/*
 * Opens libheif at run time and fills a table of function pointers from the list in the header.
 * The outcome of the first call to heifFunctions, table or failure, is kept for the life of the
 * process.
 */
#include "platform/av/media/HeifLibrary.h"

#include "model/Try.h"
#include "platform/process/SharedLibrary.h"

#include <QLoggingCategory>

#include <optional>

namespace av {

namespace {

Q_LOGGING_CATEGORY(lcHeif, "vistrel.heif")

Result<HeifFunctions> openHeif()
{
    // The major version is the top byte of the number: 0x01110000 gives "libheif.so.1".
    TRY_LET(void *const library,
            SharedLibrary::open("libheif.so." + QByteArray::number(LIBHEIF_NUMERIC_VERSION >> 24)));
    HeifFunctions functions;
// One missing symbol fails the whole table, so callers need no null check on single functions.
#define VISTREL_HEIF_RESOLVE(name)                                                                           \
    if (const Result<void *> address = SharedLibrary::symbol(library, #name); address)                       \
        functions.name = reinterpret_cast<decltype(functions.name)>(*address);                               \
    else                                                                                                     \
        return address.error();
    VISTREL_HEIF_FUNCTIONS(VISTREL_HEIF_RESOLVE)
#undef VISTREL_HEIF_RESOLVE
    return functions;
}

} // namespace

const HeifFunctions *heifFunctions()
{
    // Initialising a function-local static is thread-safe: concurrent first callers wait for one
    // load, and a failure is not retried.
    static const std::optional<HeifFunctions> functions = []() -> std::optional<HeifFunctions> {
        Result<HeifFunctions> opened = openHeif();
        if (opened)
            return *opened;
        qCWarning(lcHeif, "HEIF photos cannot be decoded: %s", qPrintable(opened.error().message));
        return std::nullopt;
    }();
    return functions ? &*functions : nullptr;
}

} // namespace av
