/*
 * Chooses a path for each image and writes its bytes there. saveImage() is the whole path:
 * imagePath() builds the name from --out or from the tool and time, makeFolder() creates the
 * parents, and writeBytes() does the system calls. With --out the file is overwritten; otherwise
 * each name already taken raises the number in the shared ImagePlace and the name is built again.
 * An errno becomes a sentence only in systemFailure().
 */
#include "ImageFiles.h"

#include "FolderPaths.h"
#include "model/plain/Utf8Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view pngSuffix = ".png";

// Whether the file name's last suffix is "png" in any letter case.
bool hasPngSuffix(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view name
        = slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
    if (name.size() < pngSuffix.size())
        return false;
    // The last four bytes are compared, so "a.PNG" passes, and so does a file named just ".png".
    return Utf8::lowerAscii(std::string(name.substr(name.size() - pngSuffix.size()))) == pngSuffix;
}

std::string outPath(std::string out, const ImagePlace &place)
{
    // Only a bare "~" or a leading "~/" means the home folder; "~name" stays an ordinary relative
    // path.
    if (out == "~" || out.starts_with("~/"))
        out = place.homeFolder + out.substr(1);
    std::string path = FolderPaths::clean(FolderPaths::absolute(place.currentFolder, out));
    if (!hasPngSuffix(path))
        path += pngSuffix;
    return path;
}

std::string defaultPath(const CLIInvocation &invocation, const ImagePlace &place)
{
    const std::string folder
        = place.workspace ? place.currentFolder + "/cache/frames" : place.temporaryFolder;
    std::tm utc {};
    // The stamp is UTC and holds no colons: time 0 with the tool "a_b" gives
    // "a-b-1970-01-01T000000Z.png", and number 2 puts "-2" before ".png".
    gmtime_r(&place.now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M%SZ", &utc);
    std::string name = invocation.name;
    std::replace(name.begin(), name.end(), '_', '-');
    std::string path = folder + '/' + name + '-' + stamp;
    if (place.number >= 2)
        path += '-' + std::to_string(place.number);
    return path + ".png";
}

Failure writeFailure(const std::string &path, const std::string &reason)
{
    return Failure {"Could not write " + path + ": " + reason};
}

Failure systemFailure(const std::string &path, int cause)
{
    return writeFailure(path, std::strerror(cause));
}

enum class Existing { replace, keep };

// Writes the bytes into a file made at `path`; with `keep`, a file already there fails with EEXIST
// and is left alone. The errno of the failure, or 0.
int writeBytes(const std::string &path, const std::string &bytes, Existing existing)
{
    // O_EXCL makes the test for an existing file and its creation one step, so two processes
    // cannot both claim a name.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (existing == Existing::keep ? O_EXCL : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return errno;
    std::size_t written = 0;
    // write() may take fewer bytes than offered, so the loop goes on from the count reached.
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Kept before close(), which may change errno.
            const int cause = errno;
            ::close(fd);
            return cause;
        }
        written += static_cast<std::size_t>(count);
    }
    // A write error can surface only at close, so its result counts too.
    return ::close(fd) != 0 ? errno : 0;
}

Outcome<void> makeFolder(const std::string &path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        return writeFailure(path, error.message());
    return {};
}

} // namespace

namespace CLIClient {

std::string imagePath(const CLIInvocation &invocation, int index, int count, const ImagePlace &place)
{
    std::string path = invocation.out ? outPath(*invocation.out, place) : defaultPath(invocation, place);
    // Both builders end the path in a four-byte suffix, which is cut here whatever its case:
    // "a.PNG" becomes "a.1.png" for index 0 of 2.
    if (count >= 2)
        path = path.substr(0, path.size() - pngSuffix.size()) + '.' + std::to_string(index + 1) + ".png";
    return path;
}

Outcome<void> writeImage(const std::string &path, const std::string &bytes)
{
    if (Outcome<void> folder = makeFolder(path); !folder)
        return folder;
    if (const int cause = writeBytes(path, bytes, Existing::replace))
        return systemFailure(path, cause);
    return {};
}

Outcome<std::string> saveImage(const CLIInvocation &invocation, int index, int count, ImagePlace &place,
                               const std::string &bytes)
{
    std::string path = imagePath(invocation, index, count, place);
    if (invocation.out) {
        if (const Outcome<void> written = writeImage(path, bytes); !written)
            return Failure {written.failure()};
        return path;
    }
    if (const Outcome<void> folder = makeFolder(path); !folder)
        return Failure {folder.failure()};
    // Only EEXIST leads to another try; other errors would recur under any number. The number
    // starts at 1, so the first retry uses "-2".
    for (;;) {
        const int cause = writeBytes(path, bytes, Existing::keep);
        if (cause == 0)
            return path;
        if (cause != EEXIST)
            return systemFailure(path, cause);
        ++place.number;
        path = imagePath(invocation, index, count, place);
    }
}

} // namespace CLIClient
