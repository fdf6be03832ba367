// A whole reel clone beside its outside steps run alone, and the main loop's longest stall meanwhile.
// Clones a 60 s 1080 x 1920 VP9 reel (ReelMedia.h) into a temporary workspace with a stand-in
// yt-dlp that copies it, the real ffmpeg and a local stand-in for the gateway in a process of its
// own (GatewayStandIn.h) that answers the upload, the analysis and the drafting at once. Then runs
// the same outside steps one by one (the copy, the H.264 conversion, the 720-line copy, the
// analysis, the drafting, the sound's export) and prints both times and their ratio, best of three
// rounds each. A 10 ms timer runs throughout; its largest lateness is printed for the stages before
// "creating", for "creating" (which imports, applies, commits and saves the project), and stage by
// stage, each beside how the main thread spent that late interval (ran, waited for a core, or
// neither), and beside the same timer while the outside steps run alone and on the idle loop.
#include "BestTime.h"
#include "GatewayStandIn.h"
#include "ReelMedia.h"
#include "SmokeRun.h"
#include "account/AISettings.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "media/AssetServices.h"
#include "model/json/JSONValue.h"
#include "render/media/AssetStore.h"
#include "subtitles/WorkspaceSettings.h"
#include "templates/GeminiClient.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"
#include "templates/TemplateDrafting.h"
#include "workspace/state/WorkspaceCommands.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int kRounds = smokeOr(1, 3);
constexpr size_t kStages = size_t(ReelCloner::Stage::done) + 1;

const QByteArray kAnalysis
    = R"({"title":"Bench reel","duration":60,"shots":[{"start":0,"end":20,"description":"Wide"},)"
      R"({"start":20,"end":40,"description":"Close"},{"start":40,"end":60,"description":"End"}],)"
      R"("texts":[{"start":0,"end":3,"text":"Watch this"}],"audio":[{"start":0,"end":60,"kind":"music"}]})";
const QByteArray kDraft
    = R"({"content":[{"type":"tool_use","name":"create_template","input":{"name":"Bench",)"
      R"("video":[{"name":"Wide","start":0,"duration":20},{"name":"Close","start":20,"duration":20},)"
      R"({"name":"End","start":40,"duration":20}],"texts":[{"text":"Watch this","start":0,"duration":3}]}}]})";

QByteArray generateReply()
{
    const JSONValue part = JSONValue::object({{"text", QString::fromUtf8(kAnalysis)}});
    const JSONValue content = JSONValue::object({{"parts", JSONValue::array({part})}});
    return JSONValue::object({{"candidates", JSONValue::array({JSONValue::object({{"content", content}})})}})
        .text()
        .toUtf8();
}

QByteArray answerFor(const QByteArray &path, quint16 port)
{
    if (path.endsWith("/upload/start"))
        return QStringLiteral(R"({"uploadUrl":"http://127.0.0.1:%1/upload/session-1"})").arg(port).toUtf8();
    if (path.endsWith("/upload/session-1"))
        return R"({"file":{"name":"files/f1","uri":"u1","state":"ACTIVE"}})";
    if (path.endsWith("/ai/gateway/messages"))
        return kDraft;
    return generateReply();
}

// What the main thread did over a stretch of time, from the scheduler's own account of it
// (/proc/thread-self/schedstat, opened on the main thread): on a core, or ready but waiting for
// one. The rest it slept or was blocked, so a late tick tells the clone's own work from a busy
// machine.
struct ThreadTimes
{
    double ran = 0; // ms
    double waited = 0; // ms

    ThreadTimes operator-(const ThreadTimes &earlier) const
    {
        return {ran - earlier.ran, waited - earlier.waited};
    }
};

class SchedulerAccount
{
public:
    SchedulerAccount()
        : m_file(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
    }
    ~SchedulerAccount() { ::close(m_file); }
    SchedulerAccount(const SchedulerAccount &) = delete;
    SchedulerAccount &operator=(const SchedulerAccount &) = delete;

    ThreadTimes now() const
    {
        char text[128] = {};
        if (::pread(m_file, text, sizeof text - 1, 0) <= 0)
            return {};
        unsigned long long ran = 0;
        unsigned long long waited = 0;
        if (std::sscanf(text, "%llu %llu", &ran, &waited) != 2)
            return {};
        return {ran / 1e6, waited / 1e6};
    }

private:
    int m_file;
};

// One tick's lateness, and how the main thread spent the interval that ended in it.
struct Stall
{
    double late = 0; // ms
    ThreadTimes spent;
};

// The largest lateness of a 10 ms timer, kept apart by what `phase` says at each tick (the clone's
// stage).
class StallMeter
{
public:
    explicit StallMeter(std::function<size_t()> phase)
        : m_phase(std::move(phase))
        , m_times(m_account.now())
    {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }
    const std::array<Stall, kStages> &worst() const { return m_worst; }

private:
    void tick()
    {
        const double now = m_clock.nsecsElapsed() / 1e6;
        const ThreadTimes times = m_account.now();
        const Stall stall {std::max(0.0, now - m_last - 10), times - m_times};
        m_last = now;
        m_times = times;
        Stall &worst = m_worst[m_phase()];
        if (stall.late > worst.late)
            worst = stall;
    }

    std::function<size_t()> m_phase;
    SchedulerAccount m_account;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    ThreadTimes m_times;
    std::array<Stall, kStages> m_worst {};
};

struct CloneRun
{
    double seconds = 0;
    std::array<Stall, kStages> stalls {};
};

CloneRun cloneOnce(const QString &workspace, int round)
{
    Session session;
    AppState &state = session.state();
    if (!useWorkspace(state, QUrl::fromLocalFile(workspace), false))
        std::fprintf(stderr, "no workspace at %s\n", qPrintable(workspace));
    // The state's own start-up (the black filler movie) finishes first, as it has long before a
    // clone in the program.
    while (!assets(state).filler())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ReelCloner &reel = cloner(state);
    StallMeter meter([&reel] { return size_t(reel.stage()); });
    QElapsedTimer clock;
    clock.start();
    const std::optional<QUrl> made = fixtures::await(reel.clone(
        QStringLiteral("https://reels.example.com/r/%1").arg(round), QStringLiteral("Bench"), state));
    const CloneRun run {clock.nsecsElapsed() / 1e9, meter.worst()};
    if (!made)
        std::fprintf(stderr, "clone failed: %s\n", qPrintable(reel.error().value_or(QString())));
    detachSettings(state);
    return run;
}

// The longest lateness of the same timer on the idle main loop over `seconds`: the machine's noise.
Stall idleStall(int seconds)
{
    StallMeter meter([] { return size_t(0); });
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return meter.worst()[0];
}

struct StepsRun
{
    double seconds = 0;
    Stall stall; // the same timer's, while the steps run on this loop
};

// The same outside work, one step after the other, with nothing around it.
StepsRun stepsAlone(const QString &reel, const QString &folder)
{
    const auto log = [](const QString &) { };
    StallMeter meter([] { return size_t(0); });
    const double seconds = bestSeconds(1, [&] {
        QDir().mkpath(folder);
        const QString input = QDir(folder).filePath(QStringLiteral("reel.webm"));
        (void)fixtures::await(ReelDownloader::run(QStringLiteral("/bin/cp"), {reel, input}, {}, {}));
        const QString playable = fixtures::await(ReelDownloader::ensurePlayable(input, log, {}, {})).value();
        const QString copy = fixtures::await(ReelDownloader::proxy(playable, 720, log, {}, {}));
        const GeminiClient gemini {QStringLiteral("tok"),
                                   QString::fromLatin1(AISettings::defaultGeminiModel)};
        const auto analyzed = fixtures::await(gemini.analyze(copy, 60, log));
        if (!analyzed) {
            std::fprintf(stderr, "analysis failed: %s\n", qPrintable(analyzed.error().message));
            return;
        }
        const TemplateClient drafting {QStringLiteral("tok"),
                                       QString::fromLatin1(AISettings::defaultTemplateModel)};
        (void)fixtures::await(TemplateDrafting::draft(drafting, analyzed->raw, std::nullopt, {}));
        (void)fixtures::await(ReelDownloader::extractAudio(
            playable, QDir(folder).filePath(QStringLiteral("reference-audio.m4a"))));
        QDir(folder).removeRecursively();
    });
    return {seconds, meter.worst()[0]};
}

// A stall beside what the main thread did in that interval: a stall mostly waited is the machine's
// (other threads held every core), one mostly run is the main thread's own work, and one mostly
// neither was a blocking call (or the timer's own 10 ms sleep).
void print(const char *what, const Stall &stall)
{
    const double interval = 10 + stall.late;
    std::printf(
        "  %-12s %6.1f ms   (of its %.1f ms: ran %.1f, waited for a core %.1f, slept or blocked %.1f)\n",
        what, stall.late, interval, stall.spent.ran, stall.spent.waited,
        std::max(0.0, interval - stall.spent.ran - stall.spent.waited));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("QUENLO_TOKEN", "tok");
    qputenv("XCTestConfigurationFilePath", "vistrel-bench");
    if (argc > 1 && qstrcmp(argv[1], "--serve") == 0) {
        QCoreApplication serving(argc, argv);
        return GatewayStandIn::serve(answerFor);
    }
    QGuiApplication app(argc, argv);
    QProcess gateway;
    const quint16 port = GatewayStandIn::start(gateway);
    if (port == 0)
        return 1;
    qputenv("QUENLO_API", QStringLiteral("http://127.0.0.1:%1/").arg(port).toUtf8());

    const QString reel = makeReel(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench-media"));
    const QString tools = home.filePath(QStringLiteral(".local/bin"));
    QDir().mkpath(tools);
    shell(QStringLiteral(
              "printf '#!/bin/sh\\nfor a; do [ \"$p\" = -o ] && o=\"$a\"; p=\"$a\"; done\\n"
              "cp \"%1\" \"$(dirname \"$o\")/reel.webm\"\\necho {}\\n' > '%2/yt-dlp' && chmod +x '%2/yt-dlp'")
              .arg(reel, tools));
    ReelDownloader::replaceSearchDirectories({tools, QStringLiteral("/usr/bin")});

    // Rounds alternate between the two sides, so that a change of the machine's load meets both.
    double clone = 1e30;
    std::array<Stall, kStages> stalls {};
    double alone = 1e30;
    Stall aloneStall;
    for (int round = 0; round < kRounds; ++round) {
        const CloneRun run = cloneOnce(home.filePath(QStringLiteral("workspace")), round);
        clone = std::min(clone, run.seconds);
        for (size_t stage = 0; stage < kStages; ++stage)
            if (run.stalls[stage].late > stalls[stage].late)
                stalls[stage] = run.stalls[stage];
        const StepsRun steps = stepsAlone(reel, home.filePath(QStringLiteral("alone")));
        alone = std::min(alone, steps.seconds);
        if (steps.stall.late > aloneStall.late)
            aloneStall = steps.stall;
    }
    std::printf("clone %.2f s   outside steps alone %.2f s   ratio %.3f (goal 1.1)\n", clone, alone,
                clone / alone);
    const auto creating = stalls.begin() + int(ReelCloner::Stage::creating);
    const auto later = [](const Stall &a, const Stall &b) { return a.late < b.late; };
    std::printf("longest main-loop stall: %.1f ms before creating (goal 16), %.1f ms while creating\n",
                std::max_element(stalls.begin(), creating, later)->late, creating->late);
    for (size_t stage = 0; stage < kStages; ++stage)
        print(qPrintable(ReelCloner::stageName(ReelCloner::Stage(stage))), stalls[stage]);
    std::printf("the same timer, for reference:\n");
    print("the outside steps alone, on the same loop", aloneStall);
    print(smokeRun() ? "the idle main loop over 2 s" : "the idle main loop over 30 s",
          idleStall(smokeOr(2, 30)));
    gateway.kill();
    gateway.waitForFinished();
    return 0;
}
