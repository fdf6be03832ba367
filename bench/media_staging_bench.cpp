// Times staging a 2 GB file into a project against `cp` on the same disk, the byte comparison of two
// equal 2 GB files against `cmp`, and the longest stall of the main loop while a 2 GB file is
// staged on the thread pool as an import does, beside the longest stall of the idle loop over the
// same time (the machine's own scheduling latency). Each figure is the median of five warm rounds,
// the two sides taking turns.
//
//   bench_media_staging [folder]   (default: a temporary folder, removed afterwards)

#include "CopyRounds.h"
#include "SmokeRun.h"
#include "platform/files/FileCopy.h"
#include "workspace/media/ImportedMedia.h"
#include "workspace/media/MediaStaging.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using bench::idle;
using bench::longestGap;
using bench::median;

const qint64 kSize = smokeOr(qint64(16) << 20, qint64(2) << 30);
const int kRounds = smokeOr(1, 5);

// 2 GB of random bytes, written in 1 MB blocks.
void makeSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 written = 0; written < kSize; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        file.write(block);
    }
}

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) < 0)
        qFatal("%s did not run", qPrintable(program));
}

void stageOnce(const QString &source, const QString &project)
{
    if (!Workspace::stage(QUrl::fromLocalFile(source), QUrl::fromLocalFile(project)))
        qFatal("staging failed");
}

// The file staged in the background and awaited, as an import awaits it.
void stageAwaited(const QString &source, const QString &project)
{
    std::optional<Result<LocalFile>> staged;
    QCoro::waitFor([](QUrl file, QUrl folder, std::optional<Result<LocalFile>> &out) -> QCoro::Task<> {
        out.emplace(co_await stageInBackground(std::move(file), std::move(folder)));
    }(QUrl::fromLocalFile(source), QUrl::fromLocalFile(project), staged));
    if (!staged || !*staged)
        qFatal("staging failed");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    const QString source = folder.filePath(QStringLiteral("source.mov"));
    const QString twin = folder.filePath(QStringLiteral("twin.mov"));
    const QString project = folder.filePath(QStringLiteral("Project"));
    const QString staged = project + QStringLiteral("/media/source.mov");
    const QString copied = folder.filePath(QStringLiteral("cp.mov"));
    std::printf("making a 2 GB file in %s\n", qPrintable(folder.path()));
    makeSource(source);

    std::vector<double> cp, stage, cmp, compare, stalls, idleStalls;
    for (int round = 0; round < kRounds; ++round) {
        cp.push_back(bench::secondsAfterSync([&] { run(QStringLiteral("cp"), {source, copied}); }));
        QFile::remove(copied);
        stage.push_back(bench::secondsAfterSync([&] { stageOnce(source, project); }));
        QFile::remove(staged);
    }
    run(QStringLiteral("cp"), {source, twin});
    for (int round = 0; round < kRounds; ++round) {
        cmp.push_back(bench::secondsAfterSync([&] { run(QStringLiteral("cmp"), {source, twin}); }));
        compare.push_back(bench::secondsAfterSync([&] {
            if (!FileCopy::sameContents(source, twin))
                qFatal("equal files compared unequal");
        }));
    }
    for (int round = 0; round < kRounds; ++round) {
        const double took = bench::secondsAfterSync(
            [&] { stalls.push_back(longestGap([&] { stageAwaited(source, project); })); });
        QFile::remove(staged);
        idleStalls.push_back(longestGap([&] { idle(took); }));
    }

    const double gigabytes = double(kSize) / (1 << 30);
    std::printf("copy 2 GB:    cp %.2f s (%.2f GB/s), stage %.2f s (%.2f GB/s), stage/cp throughput %.2f\n",
                median(cp), gigabytes / median(cp), median(stage), gigabytes / median(stage),
                median(cp) / median(stage));
    std::printf("compare 2 GB: cmp %.2f s, sameContents %.2f s, time ratio %.2f\n", median(cmp),
                median(compare), median(compare) / median(cmp));
    std::printf("main loop while staging 2 GB: longest stall %.1f ms; idle for as long: %.1f ms\n",
                median(stalls), median(idleStalls));
    for (const QString &file : {source, twin})
        QFile::remove(file);
    QDir(project).removeRecursively();
    return 0;
}
