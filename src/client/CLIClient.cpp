/*
 * Carries one command from typed arguments to an exit code. The request line is built first, then
 * connect finds or launches an editor, sendAll writes the request, readLine collects the reply
 * line and readReply turns it into text and images. Text is printed before images are written, and
 * a failed image overrides an ok reply in the exit code. The current folder is read once and
 * serves both the request and the placing of images.
 */
#include "CLIClient.h"

#include "CLIInvocation.h"
#include "CLISocket.h"
#include "ClientReply.h"
#include "EditorLaunch.h"
#include "FolderPaths.h"
#include "ImageFiles.h"
#include "LineBuffer.h"
#include "ProfileLock.h"
#include "model/plain/WorkspaceMarkers.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What lies where the socket belongs that no editor binds over, "folder" or "file" (anything but
// this user's socket); none when the place is free or holds this user's socket.
std::optional<std::string> inTheWay(const std::string &path)
{
    struct stat status {};
    // lstat does not follow links, so a symbolic link counts as a file even when it points to this
    // user's socket. A path that cannot be examined counts as free.
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "folder";
    if (S_ISSOCK(status.st_mode) && status.st_uid == getuid())
        return std::nullopt;
    return "file";
}

constexpr std::size_t readChunkBytes = 65536;
constexpr std::chrono::milliseconds retryInterval {250};
constexpr std::chrono::seconds launchWait {20};

enum ExitCode { succeeded = 0, failed = 1, unreachable = 2 };

void print(std::FILE *stream, const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

int stoppedAnswering()
{
    print(stderr, "Vistrel stopped answering. Open the app and try again.\n");
    return unreachable;
}

bool sendAll(int fd, const std::string &bytes)
{
    // send may take part of the bytes: if it takes 65536 of 100000, the next call starts at offset
    // 65536 with 34464 left. An interrupted call leaves the offset alone and is repeated.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count < 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Writes the images in order; the first that fails ends the run.
bool writeImages(const CLIInvocation &invocation, const std::vector<std::string> &images,
                 const std::string &currentFolder)
{
    if (images.empty())
        return true;
    ImagePlace place {currentFolder, FolderPaths::home(), false, FolderPaths::temporary()};
    place.workspace = WorkspaceMarkers::isWorkspace(currentFolder);
    const int count = static_cast<int>(images.size());
    for (int i = 0; i < count; ++i) {
        // Taken anew for each image, so a slow write does not leave the next one with an old time.
        place.now = std::time(nullptr);
        const Outcome<std::string> written = CLIClient::saveImage(invocation, i, count, place, images[i]);
        if (!written) {
            print(stderr, written.failure() + '\n');
            return false;
        }
        print(stdout, "Wrote " + *written + '\n');
    }
    return true;
}

} // namespace

namespace CLIClient {

int run(const std::vector<std::string> &arguments)
{
    // Without this, printing to a closed pipe would kill the process before it could return its
    // exit code.
    std::signal(SIGPIPE, SIG_IGN);
    const CLIInvocation invocation = parse(arguments);
    const std::string currentFolder = FolderPaths::current();
    const std::string request = requestLine(invocation, currentFolder);
    const std::optional<int> fd = connect();
    if (!fd) {
        const std::string path = CLISocket::path();
        // connect gives no reason for its failure, so the path is examined again to choose the
        // message.
        const std::optional<std::string> thing = inTheWay(path);
        print(stderr,
              thing ? "Vistrel cannot take commands: a " + *thing + " is in the way of its socket at " + path
                      + ". Move that " + *thing + " away, then quit and start Vistrel again.\n"
                    : std::string(
                          "Vistrel is not running and could not be launched. Open the app and try again.\n"));
        return unreachable;
    }
    if (!sendAll(*fd, request))
        return stoppedAnswering();
    const std::optional<std::string> line = readLine(*fd);
    // A missing line becomes an empty failure, so that it and an unreadable reply share the branch
    // below.
    const Outcome<ClientReply> reply = line ? readReply(*line) : Outcome<ClientReply>(Failure {});
    if (!reply)
        return stoppedAnswering();

    if (reply->text && !reply->text->empty())
        print(reply->ok ? stdout : stderr, *reply->text + '\n');
    if (!writeImages(invocation, reply->images, currentFolder))
        return failed;
    return reply->ok ? succeeded : failed;
}

std::optional<int> connect()
{
    const std::string path = CLISocket::path();
    if (const std::optional<int> fd = CLISocket::connect(path))
        return fd;
    if (inTheWay(path))
        return std::nullopt;
    std::optional<EditorLaunch::Launched> editor;
    // A lock held elsewhere is an editor on its way up, whose socket comes soon: a second editor
    // would only race it for the profile. A lock that cannot be taken at all leaves the rules to
    // the editor.
    const Outcome<int> lock = ProfileLock::tryTake(ProfileLock::path());
    // A negative lock value means another process holds the lock: nothing is launched and editor
    // stays empty, so the timeout below ends no one else's editor. If taking the lock failed, the
    // launch gets -1 instead of a descriptor.
    if (!lock || *lock >= 0)
        editor = EditorLaunch::launch(lock ? *lock : -1);
    if (lock && *lock >= 0)
        ::close(*lock);
    const auto deadline = std::chrono::steady_clock::now() + launchWait;
    while (std::chrono::steady_clock::now() < deadline) {
        // Sleeps first because an attempt has just failed. At 250 ms a round, 20 s allows about 80
        // attempts.
        usleep(static_cast<useconds_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(retryInterval).count()));
        if (const std::optional<int> fd = CLISocket::connect(path))
            return fd;
    }
    // An editor that never opened its socket would run on unseen, with no window on a server.
    if (editor)
        EditorLaunch::end(*editor);
    return std::nullopt;
}

std::optional<std::string> readLine(int fd)
{
    LineBuffer buffer;
    std::string chunk(readChunkBytes, '\0');
    while (true) {
        const ssize_t count = ::read(fd, chunk.data(), readChunkBytes);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of the stream, below zero an error; either way a partly received line is
        // dropped.
        if (count <= 0)
            return std::nullopt;
        buffer.append(std::string_view(chunk.data(), static_cast<std::size_t>(count)));
        std::vector<std::string> lines = buffer.takeLines();
        // Lines after the first are discarded, since one request expects one reply.
        if (!lines.empty())
            return std::move(lines.front());
    }
}

} // namespace CLIClient
