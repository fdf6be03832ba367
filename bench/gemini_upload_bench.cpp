// Uploads 50 MB and 500 MB videos through the video-analysis client to a local stand-in for the
// gateway, each in a process of its own, and prints the uploading process's peak memory and its
// rate next to curl's `--data-binary @file` to the same server. The server runs in a third process
// (GatewayStandIn.h) and throws the bodies away, so only the client's memory is counted.

#include "FinishedWell.h"
#include "GatewayStandIn.h"
#include "SmokeRun.h"
#include "templates/GeminiClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cstdio>
#include <vector>

namespace {

// Measures the upload client against curl, with one program playing three parts chosen by its
// first argument. Without an argument it runs compare, which starts the server, writes each test
// file and times both uploaders on it; --serve answers requests through answerFor, and --upload
// sends one file and reports on itself. The uploading child hands its figures back as one line on
// standard output, so upload must print nothing else there.
constexpr qint64 kMegabyte = 1000 * 1000;

// Plays the steps of an analysis by path: the start request is told to upload to this same server,
// the upload is answered with a file already ACTIVE, and any other path gets a finished answer.
QByteArray answerFor(const QByteArray &path, quint16 port)
{
    if (path.endsWith("/upload/start"))
        return QStringLiteral(R"({"uploadUrl":"http://127.0.0.1:%1/upload"})").arg(port).toUtf8();
    if (path == "/upload")
        return R"({"file":{"name":"files/bench","uri":"https://files.example/bench","state":"ACTIVE"}})";
    return R"({"candidates":[{"content":{"parts":[{"text":"{\"summary\":\"bench\"}"}]}}]})";
}

// VmHWM is Linux's high-water mark of resident memory. A line such as "VmHWM:   51200 kB" loses
// its label and gives 51200. The mark covers the whole life of the process, hence a new process
// for each file. Gives -1 where it can't be read.
qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int upload(const QString &file)
{
    const GeminiClient client {QStringLiteral("bench"), QStringLiteral("gemini-bench")};
    QElapsedTimer clock;
    clock.start();
    std::optional<QuenloResult<GeminiClient::Analyzed>> result;
    // waitFor runs an event loop until the coroutine ends. The lambda is a temporary, but it lives
    // until this full statement is over, so its captured references stay valid across the
    // co_await.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        result.emplace(co_await client.analyze(file, 10, [](const QString &) { }));
    }());
    const qint64 elapsed = clock.elapsed();
    if (!result->ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result->error().message));
        return 1;
    }
    std::printf("%lld %lld\n", static_cast<long long>(elapsed), static_cast<long long>(peakKilobytes()));
    return 0;
}

// Writes whole blocks, so a size that isn't a multiple of a megabyte is rounded up. One block is
// reused, which keeps this process small however large the file.
void makeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QByteArray block(int(kMegabyte), '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31);
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block);
}

// Runs this program to upload `file`; gives its milliseconds and peak kilobytes.
std::pair<qint64, qint64> measureClient(const QString &file, quint16 port)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUENLO_API"), QStringLiteral("http://127.0.0.1:%1/").arg(port));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--upload"), file});
    if (!finishedWell(child))
        qFatal("the upload of %s failed", qPrintable(file));
    // "1250 51200" becomes 1250 ms and 51200 kB. A missing figure reads as 0.
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toLongLong(), figures.value(1).toLongLong()};
}

qint64 measureCurl(const QString &file, quint16 port)
{
    QElapsedTimer clock;
    clock.start();
    // The empty Expect header stops curl from asking for a 100-continue reply and waiting for it
    // before sending the body.
    QProcess::execute(QStringLiteral("curl"),
                      {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                       QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("--data-binary"),
                       u'@' + file, QStringLiteral("http://127.0.0.1:%1/upload").arg(port)});
    return clock.elapsed();
}

int compare()
{
    QTemporaryDir folder;
    QProcess server;
    const quint16 port = GatewayStandIn::start(server);
    if (port == 0)
        return 1;
    std::printf("%-8s %12s %10s %12s %10s\n", "size", "client MB/s", "curl MB/s", "peak MB", "client/curl");
    for (const qint64 megabytes : smokeOr<std::vector<qint64>>({5}, {50, 500})) {
        const QString file = folder.filePath(QStringLiteral("reel-%1.mp4").arg(megabytes));
        makeFile(file, megabytes * kMegabyte);
        const auto [clientMs, peak] = measureClient(file, port);
        const qint64 curlMs = measureCurl(file, port);
        // Megabytes * 1000 / milliseconds is MB/s: 50 MB in 250 ms gives 200. A last column above
        // 1 means the client took longer than curl.
        std::printf("%-5lld MB %12.0f %10.0f %12.1f %10.2f\n", static_cast<long long>(megabytes),
                    megabytes * 1000.0 / clientMs, megabytes * 1000.0 / curlMs, peak / 1024.0,
                    double(clientMs) / curlMs);
        QFile::remove(file);
    }
    // The server is ended here, and waiting for it lets QProcess see the exit before it is
    // destroyed.
    server.kill();
    server.waitForFinished();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // value() gives an empty string for an absent argument, so a plain start falls through to
    // compare.
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == QLatin1String("--serve"))
        return GatewayStandIn::serve(answerFor);
    if (arguments.value(1) == QLatin1String("--upload"))
        return upload(arguments.value(2));
    return compare();
}
