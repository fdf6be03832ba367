// The transcription settings against the real preference file and settings files in a temporary
// folder.

#include "subtitles/TranscriptionSettings.h"
#include "fixtures/Files.h"
#include "platform/AppDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

const QStringList kKeys = {"deepgram.model",   "deepgram.language",   "deepgram.keywords", "bars.maxWords",
                           "bars.maxDuration", "bars.pauseThreshold", "deepgram.apiKey"};

struct TranscriptionSettingsTest : testing::Test
{
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("transcription.json"));

    void SetUp() override
    {
        for (const QString &key : kKeys)
            AppDefaults::store().remove(key);
    }
    QVariant stored(const QString &key) const { return AppDefaults::store().value(key); }
};

TEST_F(TranscriptionSettingsTest, aFreshInstallationHasTheDefaultsAndDropsTheOldApiKey)
{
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

TEST_F(TranscriptionSettingsTest, everyAssignmentWritesAtOnceAndNotifiesOnlyOnChange)
{
    TranscriptionSettings settings;
    int notified = 0;
    QObject::connect(&settings, &TranscriptionSettings::changed, [&] { ++notified; });
    settings.setMaxWordsPerBar(6);
    settings.setMaxWordsPerBar(6);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(stored(QStringLiteral("bars.maxWords")).toInt(), 6);
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("nova-3"));

    settings.attach(file);
    const QByteArray first = readAll(file);
    QFile::remove(file);
    settings.setLanguage(settings.language());
    EXPECT_EQ(readAll(file), first) << "an equal value still rewrites the file";
}

TEST_F(TranscriptionSettingsTest, theFileHoldsTheSixValuesPrettyWithSortedKeys)
{
    TranscriptionSettings settings;
    settings.attach(file);
    const QString text = QString::fromUtf8(readAll(file));
    const QStringList order
        = {"keywords", "language", "maxBarDuration", "maxWordsPerBar", "model", "pauseThreshold"};
    qsizetype previous = -1;
    for (const QString &key : order) {
        const qsizetype at = text.indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
        EXPECT_GT(at, previous) << key.toStdString();
        previous = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("\n  \"keywords\"")));
    EXPECT_FALSE(settings.reloadFromDisk()) << "the settings' own write";
}

TEST_F(TranscriptionSettingsTest, aReloadAppliesTheFileWithinLimitsAndLeavesTheFileAlone)
{
    TranscriptionSettings settings;
    settings.attach(file);
    const QByteArray outside = R"({"keywords": ["Vistrel"], "language": "", "maxBarDuration": 0.2,
        "maxWordsPerBar": 0, "model": "nova-2", "pauseThreshold": -1})";
    writeAll(file, outside);
    EXPECT_TRUE(settings.reloadFromDisk());
    EXPECT_EQ(settings.maxWordsPerBar(), 1);
    EXPECT_EQ(settings.maxBarDuration(), 0.5);
    EXPECT_EQ(settings.pauseThreshold(), 0);
    EXPECT_EQ(settings.language(), QString());
    EXPECT_EQ(settings.keywords(), QStringList {"Vistrel"});
    EXPECT_EQ(readAll(file), outside);
    EXPECT_FALSE(settings.reloadFromDisk()) << "the same bytes again";
}

TEST_F(TranscriptionSettingsTest, aFileThatDoesNotDecodeChangesNothingAndIsNeverOverwrittenOnAttach)
{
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
        settings.setMaxWordsPerBar(5);
        settings.attach(file);
        EXPECT_EQ(settings.maxWordsPerBar(), 5);
        EXPECT_EQ(readAll(file), bytes);
        EXPECT_FALSE(settings.reloadFromDisk());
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
    settings.setMaxWordsPerBar(5);
    settings.attach(file);
    EXPECT_EQ(settings.maxWordsPerBar(), 5);
    EXPECT_FALSE(settings.reloadFromDisk());
    EXPECT_FALSE(QFileInfo(file).isFile()) << "the pipe is not replaced";
}

TEST_F(TranscriptionSettingsTest, anAttachedWorkspaceLeavesThePreferencesUntilItIsClosed)
{
    TranscriptionSettings settings;
    settings.setModel(QStringLiteral("nova-2"));
    settings.attach(file);
    EXPECT_EQ(TranscriptionSettings::Values::decoded(readAll(file))->model, QStringLiteral("nova-2"))
        << "a missing file is created with the current values";
    settings.setModel(QStringLiteral("whisper"));
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("nova-2"));
    settings.detach();
    EXPECT_EQ(settings.model(), QStringLiteral("whisper"));
    settings.setPauseThreshold(0.4);
    EXPECT_EQ(stored(QStringLiteral("deepgram.model")).toString(), QStringLiteral("whisper"));
    EXPECT_EQ(stored(QStringLiteral("bars.pauseThreshold")).toDouble(), 0.4);
}

} // namespace
