// The cloner around the pipeline: one clone at a time, a refusal that leaves the running clone
// alone, a success that clears the refusal, and cancel at every stage: nothing reported afterwards,
// the child gone, no project before "creating", a new clone at once, and a project all the same
// once the clone is creating it.
#include "ReelCloneFixture.h"

#include <QFileInfo>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace clonefixture;

namespace {

// A clone started and not awaited; its result once it ended.
struct Running
{
    std::optional<std::optional<QUrl>> result;
};

QCoro::Task<> cloneInto(ReelCloner &reel, AppState &state, std::optional<QString> name, Running &running)
{
    running.result = co_await reel.clone(kLink, std::move(name), state);
}

struct ReelClonerTest : ReelCloneTest
{
    Running first;

    void start(Running &running, std::optional<QString> name = std::nullopt)
    {
        QCoro::Task<> task = cloneInto(reel, state, std::move(name), running);
        m_tasks.push_back(std::move(task));
    }
    bool ends(const Running &running) const
    {
        return QTest::qWaitFor([&] { return running.result.has_value(); }, 60000);
    }
    bool reaches(ReelCloner::Stage stage) const
    {
        return QTest::qWaitFor([&] { return reel.stage() == stage; }, 60000);
    }

private:
    std::vector<QCoro::Task<>> m_tasks;
};

TEST(ReelClonerStage, StagesHaveTheirNumbersAndNames)
{
    EXPECT_EQ(ReelCloner::stageFromRaw(3), ReelCloner::Stage::drafting);
    EXPECT_EQ(ReelCloner::stageFromRaw(0), ReelCloner::Stage::idle);
    EXPECT_EQ(ReelCloner::stageFromRaw(5), ReelCloner::Stage::done);
    EXPECT_FALSE(ReelCloner::stageFromRaw(6));
    EXPECT_FALSE(ReelCloner::stageFromRaw(-1));
    EXPECT_EQ(ReelCloner::stageName(ReelCloner::Stage::analyzing), u"analyzing"_s);
    EXPECT_LT(ReelCloner::Stage::downloading, ReelCloner::Stage::creating);
}

TEST_F(ReelClonerTest, ASecondCloneIsRefusedAtOnceAndTheFirstOneClearsTheRefusalWhenItSucceeds)
{
    start(first);
    ASSERT_TRUE(reel.isRunning());
    EXPECT_FALSE(clone(u"https://example.com/other"_s));
    EXPECT_EQ(error(), u"A reel is already being cloned."_s);
    EXPECT_EQ(reel.link(), kLink);
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::downloading);
    ASSERT_TRUE(ends(first));
    EXPECT_TRUE(*first.result);
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::done);
    EXPECT_FALSE(reel.error());
    EXPECT_FALSE(reel.log().contains(u"A reel is already being cloned."_s));
}

TEST_F(ReelClonerTest, ACancelledCloneReportsNothingMakesNothingAndANewOneRunsAtOnce)
{
    const QString pidFile = temporary.filePath(u"yt-dlp.pid"_s);
    const QString slowYtDlp = u"echo $$ > '%1'\nsleep 60"_s.arg(pidFile);
    const struct
    {
        ReelCloner::Stage stage;
        bool slowDownload;
        bool stallAnalysis;
        bool stallDraft;
    } cases[] = {
        {ReelCloner::Stage::downloading, true, false, false},
        {ReelCloner::Stage::analyzing, false, true, false},
        {ReelCloner::Stage::drafting, false, false, true},
    };
    for (const auto &row : cases) {
        const std::string what = ReelCloner::stageName(row.stage).toStdString();
        QFile::remove(pidFile);
        if (row.slowDownload)
            ytDlpScript(slowYtDlp);
        else
            fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
        relay().answerWith([this, row](const HttpRequest &request) {
            const bool stall = isDraft(request) ? row.stallDraft : row.stallAnalysis;
            HttpAnswer answer = HttpAnswer::json(200, isDraft(request) ? draft : generateReply(analysis));
            if (stall)
                answer.behaviour = HttpAnswer::Behaviour::stall;
            return answer;
        });
        Running cancelled;
        start(cancelled);
        ASSERT_TRUE(reaches(row.stage)) << what;
        const qint64 child = row.slowDownload ? tools::waitForNumberIn(pidFile) : 0;
        reel.cancel();
        EXPECT_EQ(reel.stage(), ReelCloner::Stage::idle) << what;
        EXPECT_TRUE(reel.log().isEmpty()) << what;
        EXPECT_FALSE(reel.error()) << what;
        EXPECT_FALSE(reel.isRunning()) << what;

        // The next clone starts while the cancelled one is still finishing.
        fakeYtDlp(u"portrait.mp4"_s, u"{}"_s);
        relay().answerWith([this](const HttpRequest &request) {
            return HttpAnswer::json(200, isDraft(request) ? draft : generateReply(analysis));
        });
        Running next;
        start(next, u"Next %1"_s.arg(QString::fromStdString(what)));
        ASSERT_TRUE(ends(cancelled)) << what;
        EXPECT_FALSE(*cancelled.result) << what;
        if (child)
            EXPECT_TRUE(QTest::qWaitFor([&] { return tools::hasEnded(child); }, 10000)) << what;
        ASSERT_TRUE(ends(next)) << what;
        ASSERT_TRUE(*next.result) << what << ": " << error().toStdString();
        EXPECT_EQ(reel.stage(), ReelCloner::Stage::done) << what;
        EXPECT_EQ(reel.log().first(), u"Downloading "_s + kLink) << what;
        EXPECT_EQ(reel.log().count(u"Downloading "_s + kLink), 1) << what;
        EXPECT_EQ(projects(), QStringList {u"Next "_s + QString::fromStdString(what)}) << what;
        QDir(projectFolder(u"Next "_s + QString::fromStdString(what))).removeRecursively();
    }
}

// The cancelled clone ends while the next clone of its link is downloading into the same folder:
// that folder is the next clone's, and it stays.
TEST_F(ReelClonerTest, ACancelledCloneLeavesTheFolderToTheNextCloneOfItsLink)
{
    const QString started = temporary.filePath(u"first"_s);
    const QString copied = temporary.filePath(u"copied"_s);
    const QString go = temporary.filePath(u"go"_s);
    // The first run waits, once interrupted, until the second has copied its reel (or is killed 1.5 s
    // after the interrupt); the second then waits to be let go.
    ytDlpScript(u"if mkdir '%1' 2>/dev/null; then\n"
                u"  trap 'while [ ! -e \"%2\" ]; do sleep 0.05; done; exit 1' INT\n"
                u"  sleep 60\n"
                u"else\n"
                u"  cp '%4' \"$dir/reel.mp4\" && touch '%2'\n"
                u"  while [ ! -e '%3' ]; do sleep 0.05; done\n"
                u"  echo '{}'\n"
                u"fi"_s.arg(started, copied, go, fixtures::media(u"portrait.mp4"_s)));
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(started); }, 60000));
    reel.cancel();
    Running next;
    start(next, u"Next"_s);
    ASSERT_TRUE(ends(first));
    EXPECT_FALSE(*first.result);
    fixtures::writeAll(go, "");
    ASSERT_TRUE(ends(next));
    EXPECT_TRUE(*next.result) << error().toStdString();
    EXPECT_EQ(projects(), QStringList {u"Next"_s});
    EXPECT_TRUE(QDir(cacheFolder()).isEmpty());
}

TEST_F(ReelClonerTest, ACloneCancelledWhileCreatingStillGivesItsProject)
{
    QObject::connect(&reel.stage, &ObservedSignals::changed, &reel, [this] {
        if (reel.stage() == ReelCloner::Stage::creating)
            reel.cancel();
    });
    start(first);
    ASSERT_TRUE(ends(first));
    ASSERT_TRUE(*first.result);
    EXPECT_TRUE(QFile::exists((**first.result).toLocalFile()));
    EXPECT_EQ(reel.stage(), ReelCloner::Stage::idle);
    EXPECT_TRUE(reel.log().isEmpty());
    EXPECT_FALSE(reel.error());
}

TEST_F(ReelClonerTest, TheClonerOutlivedByItsCloneEndsItQuietly)
{
    auto owned = std::make_unique<Session>();
    AppState &ownedState = owned->state();
    ASSERT_TRUE(useWorkspace(ownedState, QUrl::fromLocalFile(workspace), false).ok());
    ytDlpScript(u"sleep 60"_s);
    Running running;
    QCoro::Task<> task = cloneInto(cloner(ownedState), ownedState, std::nullopt, running);
    detachSettings(ownedState);
    owned.reset();
    ASSERT_TRUE(ends(running));
    EXPECT_FALSE(*running.result);
}

// The editor quits (or drops its state) while a clone's yt-dlp runs, cancelled just before or not:
// the child and the job it started are gone although they ignore the interrupt a stop sends and the
// event loop, which would send the kill after it, never turns again.
TEST_F(ReelClonerTest, TheClonersEndKillsTheChildsGroupWithoutTheEventLoop)
{
    const QString childFile = temporary.filePath(u"child.pid"_s);
    const QString jobFile = temporary.filePath(u"job.pid"_s);
    ytDlpScript(u"trap '' INT\nsleep 1000 &\necho $! > '%1'\necho $$ > '%2'\nexec sleep 1000"_s.arg(
        jobFile, childFile));
    for (const bool cancelledFirst : {false, true}) {
        QFile::remove(childFile);
        QFile::remove(jobFile);
        auto owned = std::make_unique<Session>();
        AppState &ownedState = owned->state();
        ASSERT_TRUE(useWorkspace(ownedState, QUrl::fromLocalFile(workspace), false).ok());
        Running running;
        QCoro::Task<> task = cloneInto(cloner(ownedState), ownedState, std::nullopt, running);
        const qint64 child = tools::waitForNumberIn(childFile);
        const qint64 job = tools::waitForNumberIn(jobFile);
        if (cancelledFirst)
            cloner(ownedState).cancel();
        detachSettings(ownedState);
        owned.reset();
        EXPECT_TRUE(tools::endsWithoutTheEventLoop(child)) << cancelledFirst;
        EXPECT_TRUE(tools::endsWithoutTheEventLoop(job)) << cancelledFirst;
        ASSERT_TRUE(ends(running)) << cancelledFirst;
        EXPECT_FALSE(*running.result) << cancelledFirst;
    }
}

} // namespace
