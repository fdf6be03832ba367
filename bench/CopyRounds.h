#pragma once

// What the copying benchmarks share: files of random bytes to copy; a round timed after a `sync`, so
// that neither side pays for the writeback of the other; the median of the rounds; and the longest
// stall of the main loop while a command waits on its copy, with the idle loop's over as long (the
// machine's own scheduling latency).

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsAfterSync(const std::function<void()> &work)
{
    ::sync();
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The longest gap between turns of the main loop, in milliseconds, while `work` runs the loop.
inline double longestGap(const std::function<void()> &work)
{
    double longest = 0;
    Clock::time_point last = Clock::now();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    ticker.start(1);
    work();
    return longest;
}

// A file of `size` random bytes, its folders made, written in blocks of `block` bytes.
inline void writeRandom(const QString &path, qint64 size, qsizetype block = 1 << 20)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray bytes(block, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += bytes.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        file.write(bytes.constData(), std::min<qint64>(bytes.size(), size - written));
    }
}

// The loop doing nothing for the given time.
inline void idle(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
