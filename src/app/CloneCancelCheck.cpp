/*
 * Runs a timed clone-and-cancel and records what the cloner reports around the cancel. parse turns
 * the switch's value into a Request, and run carries it out as one coroutine: start, wait, read
 * the status, cancel, read it again, wait, read it a last time, write. The line functions work on
 * a ClonerStatus taken at that moment, so each line describes a single reading. The state is
 * checked again after each wait, since it may be gone by then.
 */
#include "CloneCancelCheck.h"

#include "editor/state/StatePointer.h"
#include "platform/files/AtomicFile.h"
#include "platform/process/Async.h"
#include "templates/ReelCloner.h"

#include <QElapsedTimer>

#include <charconv>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds settle {2500};
// Longer waits are not worth a debugging switch, and a larger value would overflow the timer.
constexpr double longestWait = 86400;

// from_chars ignores the locale and takes no leading space or plus sign. The end check refuses
// trailing text, so "2.5" gives 2.5 and "2.5s" gives none. The finite check is needed because
// from_chars also reads "inf" and "nan".
std::optional<double> wholeDecimal(const QString &piece)
{
    const QByteArray text = piece.toUtf8();
    double value = 0;
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (error != std::errc() || end != text.constData() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString stageAndRunning(const CloneCancelCheck::ClonerStatus &status)
{
    return QStringLiteral("stage=") + status.stage + QStringLiteral(" running=") + flag(status.running);
}

QString errorText(const CloneCancelCheck::ClonerStatus &status)
{
    return QStringLiteral(" error=") + status.error.value_or(QStringLiteral("nil"));
}

// The log as a list of quoted strings: ["first", "second"].
QString quotedList(const QStringList &log)
{
    QStringList quoted;
    for (QString line : log) {
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // added before a quote would itself be doubled.
        line.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted.append(QLatin1Char('"') + line + QLatin1Char('"'));
    }
    return QLatin1Char('[') + quoted.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace

namespace CloneCancelCheck {

std::optional<Request> parse(const QString &value)
{
    // A link that itself contains "|" yields more than three pieces and is refused, while "a||2|b"
    // still passes as three.
    const QStringList pieces = value.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (pieces.size() != 3)
        return std::nullopt;
    const std::optional<double> seconds = wholeDecimal(pieces.at(1));
    if (!seconds)
        return std::nullopt;
    return Request {pieces.at(0), *seconds, pieces.at(2)};
}

QString beforeLine(const ClonerStatus &status)
{
    return QStringLiteral("before: ") + stageAndRunning(status);
}

QString atOnceLine(const ClonerStatus &status)
{
    return QStringLiteral("at once: ") + stageAndRunning(status) + errorText(status);
}

QString laterLine(const ClonerStatus &status)
{
    return QStringLiteral("2.5 s later: ") + stageAndRunning(status) + errorText(status)
        + QStringLiteral(" log=") + quotedList(status.log);
}

QString elapsedLine(double seconds)
{
    return QStringLiteral("elapsed ") + QString::asprintf("%.1f s", seconds);
}

ClonerStatus clonerStatus(AppState &state)
{
    const ReelCloner &reel = cloner(state);
    return ClonerStatus {ReelCloner::stageName(reel.stage()), reel.isRunning(), reel.error(), reel.log()};
}

void startClone(AppState &state, const QString &link)
{
    // The link and state are parameters rather than captures: the lambda is a temporary, and a
    // suspended coroutine would lose its captures. The link is copied into the coroutine's frame,
    // but the state is only a reference and has to outlive the clone.
    Async::detach([](AppState &state, QString link) -> QCoro::Task<> {
        (void)co_await cloner(state).clone(std::move(link), std::nullopt, state);
    }(state, link));
}

void cancelClone(AppState &state)
{
    cloner(state).cancel();
}

QCoro::Task<> run(StatePointer state, Request request)
{
    QElapsedTimer clock;
    clock.start();
    if (state)
        startClone(*state, request.link);
    // The cap comes before the conversion to milliseconds: 0.25 becomes 250, and nothing exceeds
    // 86,400,000, which fits in 32 bits.
    co_await Async::delay(
        std::chrono::milliseconds(std::llround(std::min(request.seconds, longestWait) * 1000)));
    if (!state)
        co_return;
    QStringList lines {beforeLine(clonerStatus(*state))};
    // No co_await stands between the two readings, so "at once" shows what cancel itself changed,
    // before the event loop runs again.
    cancelClone(*state);
    lines.append(atOnceLine(clonerStatus(*state)));
    co_await Async::delay(settle);
    if (!state)
        co_return;
    lines.append(laterLine(clonerStatus(*state)));
    // The clock covers both waits, so a request for 3 seconds reports at least 5.5.
    lines.append(elapsedLine(clock.elapsed() / 1000.0));
    [[maybe_unused]] const Result<void> written
        = AtomicFile::write(request.reportPath, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace CloneCancelCheck
