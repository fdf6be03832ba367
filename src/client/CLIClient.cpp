#include "CLIClient.h"

#include "CLIInvocation.h"
#include "CLISocket.h"
#include "ClientReply.h"
#include "EditorLaunch.h"
#include "ImageFiles.h"
#include "LineBuffer.h"
#include "ProfileLock.h"
#include "model/WorkspaceRecognition.h"

#include <QDir>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr size_t readChunkBytes = 65536;
constexpr std::chrono::milliseconds retryInterval {250};
constexpr std::chrono::seconds launchWait {20};

enum ExitCode { succeeded = 0, failed = 1, unreachable = 2 };

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int stoppedAnswering()
{
    print(stderr, QStringLiteral("Vistrel stopped answering. Open the app and try again.\n"));
    return unreachable;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count
            = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count < 0)
            return false;
        sent += count;
    }
    return true;
}

// Writes the images in order; the first that fails ends the run.
bool writeImages(const CLIInvocation &invocation, const QList<QByteArray> &images)
{
    if (images.isEmpty())
        return true;
    ImagePlace place {QDir::currentPath(), QDir::homePath(), false, QDir::tempPath(), {}};
    place.workspace = Workspace::isWorkspace(QUrl::fromLocalFile(place.currentFolder));
    for (int i = 0; i < images.size(); ++i) {
        place.now = QDateTime::currentDateTimeUtc();
        const Result<QString> written
            = CLIClient::saveImage(invocation, i, static_cast<int>(images.size()), place, images[i]);
        if (!written) {
            print(stderr, written.error().message + QLatin1Char('\n'));
            return false;
        }
        print(stdout, QStringLiteral("Wrote %1\n").arg(*written));
    }
    return true;
}

} // namespace

namespace CLIClient {

int run(const QStringList &arguments)
{
    std::signal(SIGPIPE, SIG_IGN);
    const CLIInvocation invocation = parse(arguments);
    const QByteArray request = requestLine(invocation, QDir::currentPath());
    const std::optional<int> fd = connect();
    if (!fd) {
        print(stderr,
              QStringLiteral(
                  "Vistrel is not running and could not be launched. Open the app and try again.\n"));
        return unreachable;
    }
    if (!sendAll(*fd, request))
        return stoppedAnswering();
    const std::optional<QByteArray> line = readLine(*fd);
    const Result<ClientReply> reply = line ? readReply(*line) : Result<ClientReply>(Error {});
    if (!reply)
        return stoppedAnswering();

    const JSONValue &value = reply->value;
    const bool ok = value.members() && value[QStringLiteral("ok")].boolValue().value_or(false);
    const QString *text = value[QStringLiteral("text")].string();
    if (text && !text->isEmpty())
        print(ok ? stdout : stderr, *text + QLatin1Char('\n'));
    if (!writeImages(invocation, reply->images))
        return failed;
    return ok ? succeeded : failed;
}

std::optional<int> connect()
{
    const QString path = CLISocket::path();
    if (const std::optional<int> fd = CLISocket::connect(path))
        return fd;
    std::optional<EditorLaunch::Launched> editor;
    // A lock held elsewhere is an editor on its way up, whose socket comes soon: a second editor
    // would only race it for the profile. A lock that cannot be taken at all leaves the rules to
    // the editor.
    const Result<int> lock = ProfileLock::tryTake(ProfileLock::path());
    if (!lock || *lock >= 0)
        editor = EditorLaunch::launch(lock ? *lock : -1);
    if (lock && *lock >= 0)
        ::close(*lock);
    const auto deadline = std::chrono::steady_clock::now() + launchWait;
    while (std::chrono::steady_clock::now() < deadline) {
        usleep(std::chrono::duration_cast<std::chrono::microseconds>(retryInterval).count());
        if (const std::optional<int> fd = CLISocket::connect(path))
            return fd;
    }
    // An editor that never opened its socket would run on unseen, with no window on a server.
    if (editor)
        EditorLaunch::end(*editor);
    return std::nullopt;
}

std::optional<QByteArray> readLine(int fd)
{
    LineBuffer buffer;
    QByteArray chunk(readChunkBytes, Qt::Uninitialized);
    while (true) {
        const ssize_t count = ::read(fd, chunk.data(), readChunkBytes);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        buffer.append(QByteArrayView(chunk.constData(), count));
        QList<QByteArray> lines = buffer.takeLines();
        if (!lines.isEmpty())
            return std::move(lines.first());
    }
}

} // namespace CLIClient
