// The transcription settings against the real preference file and settings files in a temporary
// folder.

#include "subtitles/TranscriptionSettings.h"
#include "fixtures/Files.h"
#include "platform/preferences/AppDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Follows the settings between their two homes, the preference store and an attached JSON file.
// Assignments go to the preferences until a file is attached, to the file while it is, and to the
// preferences again after detaching; a reload brings in outside edits within limits. The
// preference store outlives a test and the constructor reads it, so SetUp removes these keys
// before a test creates its settings. Tests that depend on write timing supply their own clock.
const QStringList kKeys = {"deepgram.model",   "deepgram.language",   "deepgram.keywords", "bars.maxWords",
                           "bars.maxDuration", "bars.pauseThreshold", "deepgram.apiKey"};

struct TranscriptionSettingsTest : testing::Test
{
    QTemporaryDir folder;
    // A path and no file: tests decide whether something is there before attaching. It is built
    // from the folder, which therefore has to be declared first.
    QString file = folder.filePath(QStringLiteral("transcription.json"));

    void SetUp() override
    {
        for (const QString &key : kKeys)
            AppDefaults::store().remove(key);
    }
    // Reads the store directly, past the settings object, so it shows what was really written.
    QVariant stored(const QString &key) const { return AppDefaults::store().value(key); }
};

TEST_F(TranscriptionSettingsTest, aFreshInstallationHasTheDefaultsAndDropsTheOldApiKey)
{
    // Planted before the settings are created, because creating them is what must remove it.
    AppDefaults::store().setValue(QStringLiteral("deepgram.apiKey"), QStringLiteral("secret"));
    TranscriptionSettings settings;
    EXPECT_EQ(settings.values(), TranscriptionSettings::Values {});
    EXPECT_EQ(settings.model(), QStringLiteral("nova-3"));
    EXPECT_EQ(settings.language(), QStringLiteral("en"));
    EXPECT_TRUE(settings.keywords().isEmpty());
    EXPECT_EQ(settings.maxWordsPerBar(), 4);
    EXPECT_EQ(settings.maxBarDuration(), 3.0);
    EXPECT_EQ(settings.pauseThreshold(), 0.7);
    EXPECT_FALSE(AppDefaults::store().contains(QStringLiteral("deepgram.apiKey")));
}

TEST_F(TranscriptionSettingsTest, storedPreferencesAreReadAsStoredAndWrongTypesFallBack)
{
    AppDefaults::store().setValue(QStringLiteral("deepgram.model"), QStringLiteral("nova-2"));
    AppDefaults::store().setValue(QStringLiteral("deepgram.keywords"), QStringList {"Vistrel", "Quenlo"});
    // A stored number is kept even when out of range, such as 0 or -1.5, while text where a number
    // belongs gives the default of 3.0.
    AppDefaults::store().setValue(QStringLiteral("bars.maxWords"), 0);
    AppDefaults::store().setValue(QStringLiteral("bars.maxDuration"), QStringLiteral("long"));
    AppDefaults::store().setValue(QStringLiteral("bars.pauseThreshold"), -1.5);
    TranscriptionSettings settings;
    EXPECT_EQ(settings.model(), QStringLiteral("nova-2"));
    EXPECT_EQ(settings.keywords(), (QStringList {"Vistrel", "Quenlo"}));
    EXPECT_EQ(settings.maxWordsPerBar(), 0) << "preferences are taken without the file's limits";
    EXPECT_EQ(settings.maxBarDuration(), 3.0);
    EXPECT_EQ(settings.pauseThreshold(), -1.5);
}

TEST_F(TranscriptionSettingsTest, anAssignmentAfterAQuietSpellWritesAtOnceAndNotifiesOnlyOnChange)
{
    TranscriptionSettings settings;
    auto now = std::chrono::steady_clock::time_point();
    // Time now stands still unless the test moves it, so the machine's speed cannot decide whether
    // a write is due.
    settings.setClock([&] { return now; });
    int notified = 0;
    QObject::connect(&settings, &TranscriptionSettings::changed, [&] { ++notified; });
    // This changes the default 4 to 6 and notifies. The second assignment repeats 6, so the count
    // stays at 1.
    settings.setMaxWordsPerBar(6);
    // A full interval has passed since the last write, so the next assignment is written at once
    // and not held back.
    now += TranscriptionSettings::writeInterval;
    settings.setMaxWordsPerBar(6);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(stored(QStringLiteral("bars.maxWords")).toInt(), 6);
    // A write stores all the values: the model is there although only the word limit was assigned.
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("nova-3"));

    settings.attach(file);
    const QByteArray first = readAll(file);
    // With the file gone, its return with the same bytes can only come from the assignment below.
    QFile::remove(file);
    now += TranscriptionSettings::writeInterval;
    settings.setLanguage(settings.language());
    EXPECT_EQ(readAll(file), first) << "an equal value still rewrites the file";
}

// A slider dragged for two seconds sends hundreds of steps; the file is written a few times during
// the drag and holds where it ended once the drag ends, the delay runs out or the settings go.
TEST_F(TranscriptionSettingsTest, aDragsStepsAreWrittenAtMostEveryQuarterSecondAndTheLastIsKept)
{
    auto now = std::chrono::steady_clock::time_point();
    auto settings = std::make_unique<TranscriptionSettings>();
    settings->setClock([&] { return now; });
    settings->attach(file);
    // Dereferences the decoded values without a check, so the file must exist and decode;
    // attaching creates it.
    const auto pause = [&] { return TranscriptionSettings::Values::decoded(readAll(file))->pauseThreshold; };

    // 434 steps in 2 s are about 4.6 ms apart, far closer together than the write interval.
    const int steps = 434;
    const std::chrono::nanoseconds drag = std::chrono::seconds(2);
    // Read after attaching, so the write that created the file is not counted as part of the drag.
    QByteArray onDisk = readAll(file);
    std::optional<std::chrono::steady_clock::time_point> lastWrite;
    // Starts at the whole drag, which no gap can exceed. With fewer than two writes it would stay
    // there and pass the gap check, but the lower bound on writes catches that.
    std::chrono::nanoseconds shortestGap = drag;
    int writes = 0;
    for (int i = 1; i <= steps; ++i) {
        now += drag / steps;
        // The values climb from 0.204 to 1.936 without repeating. Each write therefore changes the
        // bytes, which is how the loop notices it.
        settings->setPauseThreshold(0.2 + i * 0.004);
        if (const QByteArray bytes = readAll(file); bytes != onDisk) {
            onDisk = bytes;
            ++writes;
            if (lastWrite)
                shortestGap = std::min<std::chrono::nanoseconds>(shortestGap, now - *lastWrite);
            lastWrite = now;
        }
    }
    EXPECT_GE(shortestGap, TranscriptionSettings::writeInterval);
    // With an interval of a quarter second, 2 s hold 8 intervals, so 7 to 9 writes are accepted.
    // The slack of one covers where the first write falls and steps that do not line up with the
    // interval.
    EXPECT_LE(writes, drag / TranscriptionSettings::writeInterval + 1);
    EXPECT_GE(writes, drag / TranscriptionSettings::writeInterval - 1) << "the file follows the drag";

    struct Ending
    {
        const char *name;
        std::function<void()> end;
    };
    // Destruction has to come last, since it leaves no settings for another ending. The delay runs
    // on real time despite the test's clock, hence a wait of up to a minute that ends as soon as
    // nothing is pending.
    const Ending endings[] = {
        {"flush, as at the slider's release", [&] { settings->flush(); }},
        {"the delay running out",
         [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !settings->isWritePending(); }, 60000)); }},
        {"destruction", [&] { settings.reset(); }},
    };
    double value = 1.0;
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        // Only 10 ms later the interval is still running, so the assignment is held back and the
        // file keeps the old value until the ending.
        now += std::chrono::milliseconds(10);
        settings->setPauseThreshold(value += 0.1);
        ASSERT_TRUE(settings->isWritePending());
        EXPECT_NE(pause(), value);
        ending.end();
        EXPECT_EQ(pause(), value);
        // After a full interval even an equal value is written at once, which starts a new
        // interval for the next ending to fall into.
        now += TranscriptionSettings::writeInterval;
        if (settings)
            settings->setPauseThreshold(value);
    }
}

TEST_F(TranscriptionSettingsTest, theFileHoldsTheSixValuesPrettyWithSortedKeys)
{
    TranscriptionSettings settings;
    settings.attach(file);
    const QString text = QString::fromUtf8(readAll(file));
    const QStringList order
        = {"keywords", "language", "maxBarDuration", "maxWordsPerBar", "model", "pauseThreshold"};
    // A missing key is found at -1, which is not greater than this start value, so even the first
    // key cannot be absent unnoticed.
    qsizetype previous = -1;
    for (const QString &key : order) {
        const qsizetype at = text.indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
        EXPECT_GT(at, previous) << key.toStdString();
        previous = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("\n  \"keywords\"")));
    // The bytes on disk are the ones the settings wrote, so there is nothing to apply.
    EXPECT_FALSE(settings.reloadFromDisk()) << "the settings' own write";
}

TEST_F(TranscriptionSettingsTest, aReloadAppliesTheFileWithinLimitsAndLeavesTheFileAlone)
{
    TranscriptionSettings settings;
    settings.attach(file);
    // All three numbers lie below their limits: 0 words become 1, 0.2 s becomes 0.5 and -1 becomes
    // 0. An empty language is accepted as it is.
    const QByteArray outside = R"({"keywords": ["Vistrel"], "language": "", "maxBarDuration": 0.2,
        "maxWordsPerBar": 0, "model": "nova-2", "pauseThreshold": -1})";
    writeAll(file, outside);
    EXPECT_TRUE(settings.reloadFromDisk());
    EXPECT_EQ(settings.maxWordsPerBar(), 1);
    EXPECT_EQ(settings.maxBarDuration(), 0.5);
    EXPECT_EQ(settings.pauseThreshold(), 0);
    EXPECT_EQ(settings.language(), QString());
    EXPECT_EQ(settings.keywords(), QStringList {"Vistrel"});
    // The corrected values stay in memory; writing them back would overwrite what someone else has
    // just edited.
    EXPECT_EQ(readAll(file), outside);
    EXPECT_FALSE(settings.reloadFromDisk()) << "the same bytes again";
}

TEST_F(TranscriptionSettingsTest, aFileThatDoesNotDecodeChangesNothingAndIsNeverOverwrittenOnAttach)
{
    // In turn: a missing pause threshold, text where a list belongs, a fractional word count, and
    // no JSON at all. One bad field rejects the whole file, so the good fields beside it are not
    // applied either.
    const QList<QByteArray> broken = {
        R"({"keywords": [], "language": "en", "maxBarDuration": 3, "maxWordsPerBar": 4, "model": "nova-3"})",
        R"({"keywords": "Vistrel", "language": "en", "maxBarDuration": 3, "maxWordsPerBar": 4, "model": "nova-3", "pauseThreshold": 0.7})",
        R"({"keywords": [], "language": "en", "maxBarDuration": 3, "maxWordsPerBar": 4.5, "model": "nova-3", "pauseThreshold": 0.7})",
        "not json",
    };
    for (const QByteArray &bytes : broken) {
        SCOPED_TRACE(bytes.toStdString());
        writeAll(file, bytes);
        TranscriptionSettings settings;
        // Five differs from both the default and the 4 in the samples, so seeing it after
        // attaching proves that nothing was read from the file.
        settings.setMaxWordsPerBar(5);
        settings.attach(file);
        EXPECT_EQ(settings.maxWordsPerBar(), 5);
        EXPECT_EQ(readAll(file), bytes);
        EXPECT_FALSE(settings.reloadFromDisk());
        // Attaching and reloading leave the unreadable file alone, but an assignment replaces it
        // with a complete, readable one.
        settings.setMaxWordsPerBar(7);
        EXPECT_EQ(TranscriptionSettings::Values::decoded(readAll(file))->maxWordsPerBar, 7)
            << "the user's next change writes the file";
    }
}

// Whoever shares the workspace can put a named pipe where the file goes; reading it would wait for
// a writer for ever.
TEST_F(TranscriptionSettingsTest, aNamedPipeInTheFilesPlaceIsUnreadableAndLeftAlone)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    TranscriptionSettings settings;
    // Differs from the default of 4, so the check after attaching also shows that the values were
    // not reset.
    settings.setMaxWordsPerBar(5);
    settings.attach(file);
    EXPECT_EQ(settings.maxWordsPerBar(), 5);
    EXPECT_FALSE(settings.reloadFromDisk());
    EXPECT_FALSE(QFileInfo(file).isFile()) << "the pipe is not replaced";
}

TEST_F(TranscriptionSettingsTest, anAttachedWorkspaceLeavesThePreferencesUntilItIsClosed)
{
    TranscriptionSettings settings;
    // No file is attached yet, so this reaches the preferences, where it is the value that must
    // survive the next assignment.
    settings.setModel(QStringLiteral("nova-2"));
    settings.attach(file);
    EXPECT_EQ(TranscriptionSettings::Values::decoded(readAll(file))->model, QStringLiteral("nova-2"))
        << "a missing file is created with the current values";
    // Goes to the attached file, which leaves the preferences at the earlier model.
    settings.setModel(QStringLiteral("whisper"));
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("nova-2"));
    // Closing the workspace keeps its values in effect. Once the next assignment is stored, the
    // preferences hold the workspace's model together with the new pause threshold.
    settings.detach();
    EXPECT_EQ(settings.model(), QStringLiteral("whisper"));
    settings.setPauseThreshold(0.4);
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("whisper"));
    EXPECT_EQ(stored(QStringLiteral("bars.pauseThreshold")).toDouble(), 0.4);
}

} // namespace
