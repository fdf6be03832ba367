/*
 * Tests how the token store finds, reads, writes and removes the sign-in token, using real files
 * in the data folder. The fixture deletes the store's folder and unsets QUENLO_TOKEN before a
 * test, and the table tests call SetUp() again for each row so that no row sees files of the one
 * before. Profile and account mode need a process of their own: AccountModes lays out the files,
 * starts a copy of this program filtered to AccountChild.Report and compares what it prints.
 */
#include "account/AccountTokenStore.h"
#include "account/AccountCache.h"
#include "account/SecretFiles.h"
#include "fixtures/Files.h"
#include "fixtures/PermissionsBind.h"
#include "fixtures/SuiteMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

using fixtures::writeAll;

QString dataHome()
{
    return qEnvironmentVariable("XDG_DATA_HOME");
}

// Uses lstat, so a symlink would show its own mode and not its target's. The struct starts zeroed,
// so a missing path gives 0, which equals none of the modes expected here.
int modeOf(const QString &path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return int(status.st_mode & 0777);
}

class TokenStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Removes the folder itself, not just its files, because one test checks the mode of a
        // folder that save() has to create.
        QDir(folder()).removeRecursively();
        qunsetenv("QUENLO_TOKEN");
    }
    void TearDown() override { qunsetenv("QUENLO_TOKEN"); }

    static QString folder() { return AccountTokenStore::directory(); }
    static QString file(const char *name) { return QDir(folder()).filePath(QString::fromLatin1(name)); }
};

TEST_F(TokenStoreTest, FolderIsQuenloInTheDataFolderWithoutAProfile)
{
    EXPECT_EQ(folder(), QDir(dataHome()).filePath("Quenlo"));
}

// One row for load(). An unset optional means that the variable or file is not created, which is a
// different case from an empty one; an unset `expected` means that no token is found.
struct LoadCase
{
    const char *name;
    std::optional<QByteArray> environment;
    std::optional<QByteArray> accountToken;
    std::optional<QByteArray> legacyToken;
    std::optional<QString> expected;
};

TEST_F(TokenStoreTest, LoadTakesTheEnvironmentThenTheTokenFilesInOrder)
{
    // One byte over the limit, the smallest file that counts as too large.
    const QByteArray huge(SecretFiles::kMaxBytes + 1, 'a');
    // The environment value comes back as it is, while file contents are trimmed at the ends: "  a
    // b  " gives "a b". A file that is blank, too large, not UTF-8 or has a control character
    // inside is passed over for the next one. The control-character literal is split because a hex
    // escape takes in the hex digits after it: "\x7fc" would be read as a single escape.
    const LoadCase cases[] = {
        {"nothing anywhere", {}, {}, {}, {}},
        {"environment wins, untrimmed",
         QByteArray(" env token "),
         QByteArray("file"),
         {},
         QString(" env token ")},
        {"empty environment is ignored", QByteArray(""), QByteArray("file-token"), {}, QString("file-token")},
        {"line break is trimmed", {}, QByteArray("abc\n"), {}, QString("abc")},
        {"blank file falls back", {}, QByteArray(" \n\t\r\n"), QByteArray(" old \n"), QString("old")},
        {"empty file falls back", {}, QByteArray(""), QByteArray("old"), QString("old")},
        {"legacy file alone", {}, {}, QByteArray("legacy"), QString("legacy")},
        {"account file first", {}, QByteArray("new"), QByteArray("old"), QString("new")},
        {"not UTF-8 falls back", {}, QByteArray("\xff\xfe\x80token"), QByteArray("old"), QString("old")},
        {"huge file falls back", {}, huge, QByteArray("old"), QString("old")},
        {"both blank", {}, QByteArray("  "), QByteArray("\n"), {}},
        {"inner spaces kept", {}, QByteArray("  a b  "), {}, QString("a b")},
        {"a line break inside falls back",
         {},
         QByteArray("abc\r\nX-Injected: 1"),
         QByteArray("old"),
         QString("old")},
        {"a control character inside falls back",
         {},
         QByteArray("ab\x7f"
                    "c\x01"
                    "d"),
         {},
         {}},
        {"byte order marks at the ends are trimmed",
         {},
         QByteArray("\xef\xbb\xbf \xef\xbb\xbftok\xef\xbb\xbf\n"),
         {},
         QString("tok")},
    };
    for (const LoadCase &row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        if (row.environment)
            qputenv("QUENLO_TOKEN", *row.environment);
        if (row.accountToken)
            writeAll(file("account.token"), *row.accountToken);
        if (row.legacyToken)
            writeAll(file("vist.token"), *row.legacyToken);
        EXPECT_EQ(AccountTokenStore::load(), row.expected);
    }
}

// `make` puts the odd entry at the path it is given. The folder must exist by then, since neither
// linking nor mkfifo creates parents.
struct SpecialFileCase
{
    const char *name;
    std::function<void(const QString &accountToken)> make;
    std::optional<QString> expected;
};

// Whatever sits at "account.token", load() never hangs or crashes and falls back to "vist.token"
// unless a regular file with a token is reached.
TEST_F(TokenStoreTest, LoadSkipsTokenFilesThatAreNotRegularFiles)
{
    // Lies outside the store's folder, so the SetUp() call in each row does not delete it.
    const QString target = QDir::home().filePath("elsewhere.token");
    writeAll(target, "linked-token\n");
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so a plain open and read would hang on these rows. Where "old" is expected, load()
    // has to go on to the second file instead of stopping at the first.
    const SpecialFileCase cases[] = {
        {"symlink to a token file is followed", [&](const QString &path) { QFile::link(target, path); },
         QString("linked-token")},
        {"dangling symlink", [&](const QString &path) { QFile::link(path + ".missing", path); },
         QString("old")},
        {"folder", [](const QString &path) { QDir().mkpath(path); }, QString("old")},
        {"named pipe", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); },
         QString("old")},
        {"symlink to an endless device", [](const QString &path) { QFile::link("/dev/zero", path); },
         QString("old")},
        {"unreadable file",
         [](const QString &path) {
             writeAll(path, "secret");
             QFile::setPermissions(path, QFileDevice::Permissions());
         },
         QString("old")},
    };
    // Lives until the end of the test and so covers each row. The unreadable file needs its mode
    // bits to be enforced, which Linux does not do for root.
    const fixtures::PermissionsBind bound;
    for (const SpecialFileCase &row : cases) {
        SCOPED_TRACE(row.name);
        SetUp();
        QDir().mkpath(folder());
        writeAll(file("vist.token"), "old");
        row.make(file("account.token"));
        EXPECT_EQ(AccountTokenStore::load(), row.expected);
    }
}

// save() stores the bytes as given and load() does the trimming, so " tok\n" is on disk unchanged
// and comes back as "tok".
TEST_F(TokenStoreTest, SaveWritesAnOwnerOnlyFileThatLoadReadsBack)
{
    ASSERT_TRUE(AccountTokenStore::save(" tok\n"));
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(file("account.token")), 0600);
    QFile written(file("account.token"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(" tok\n"));
    EXPECT_EQ(AccountTokenStore::load(), QString("tok"));
    EXPECT_FALSE(QFile::exists(file("vist.token")));
    // Hidden entries are listed too, so a temporary file left behind under a dot name would show
    // up here.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {"account.token"});

    ASSERT_TRUE(AccountTokenStore::save("second"));
    EXPECT_EQ(AccountTokenStore::load(), QString("second"));
}

// Mode 0700 is for a folder that save() creates. This one already exists as 0750 and must keep
// that, while the token file still gets 0600.
TEST_F(TokenStoreTest, SaveLeavesTheModeOfAnExistingFolder)
{
    QDir().mkpath(folder());
    QFile::setPermissions(folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    ASSERT_TRUE(AccountTokenStore::save("tok"));
    EXPECT_EQ(modeOf(folder()), 0750);
    EXPECT_EQ(modeOf(file("account.token")), 0600);
}

// Writing through the link would put the token into the target and destroy its content. Both ends
// are checked: the entry is no longer a link, and the target has its old bytes.
TEST_F(TokenStoreTest, SaveReplacesASymlinkInsteadOfWritingThroughIt)
{
    const QString target = QDir::home().filePath("not-the-token");
    writeAll(target, "keep me");
    QDir().mkpath(folder());
    ASSERT_TRUE(QFile::link(target, file("account.token")));
    ASSERT_TRUE(AccountTokenStore::save("tok"));
    EXPECT_FALSE(QFileInfo(file("account.token")).isSymLink());
    QFile untouched(target);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), QByteArray("keep me"));
}

TEST_F(TokenStoreTest, SaveOverAFolderFailsWithASentenceAndLeavesNoTemporaryFile)
{
    // A folder with the token file's name can't be replaced by a file, which makes the save fail
    // without any change of permissions.
    QDir().mkpath(file("account.token"));
    const Result<void> saved = AccountTokenStore::save("tok");
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().message.startsWith("Could not write account.token: "))
        << qPrintable(saved.error().message);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {"account.token"});
}

// The second clear() runs with both token files already gone. SetUp() unset the variable, so the
// empty load() results speak for the files alone.
TEST_F(TokenStoreTest, ClearRemovesBothTokenFilesButNotTheCache)
{
    writeAll(file("account.token"), "new");
    writeAll(file("vist.token"), "old");
    writeAll(file("account-vist.json"), "{}");
    AccountTokenStore::clear();
    EXPECT_FALSE(QFile::exists(file("account.token")));
    EXPECT_FALSE(QFile::exists(file("vist.token")));
    EXPECT_TRUE(QFile::exists(file("account-vist.json")));
    EXPECT_EQ(AccountTokenStore::load(), std::nullopt);
    AccountTokenStore::clear();
    EXPECT_EQ(AccountTokenStore::load(), std::nullopt);
}

// Runs in a copy of the suite started with another profile and account mode, which this process
// reads only once: it reports what the store sees there.
TEST(AccountChild, Report)
{
    if (!qEnvironmentVariableIsSet(fixtures::kChildVariable))
        GTEST_SKIP() << "runs only in a copy started by AccountModes";
    const std::optional<QString> token = AccountTokenStore::load();
    std::printf("directory=%s\ntoken=%s\ncache=%s\n", qPrintable(AccountTokenStore::directory()),
                token ? qPrintable(*token) : "none", AccountCache::load() ? "yes" : "no");
}

// The first three fields become environment variables of the child, the last three are what it
// should report; the token "none" stands for no token.
struct ModeCase
{
    const char *profile;
    const char *account;
    const char *environmentToken;
    const char *folder; // relative to the data folder
    const char *token;
    const char *cache;
};

TEST(AccountModes, ProfileAndAccountModeChooseTheFolderAndModeNoneReadsNothing)
{
    // The profile is cleaned before it becomes a folder name: " test/2 " gives "test2". Mode
    // "system", also written "SYSTEM", leads to the main folder even with a profile set. Mode
    // "none" keeps the profile's folder but gives neither token nor cache, even with a token in
    // the environment.
    const ModeCase cases[] = {
        {"", "", "", "Quenlo", "file-token", "yes"},
        {"", "", "env-token", "Quenlo", "env-token", "yes"},
        {"", "system", "", "Quenlo", "file-token", "yes"},
        {"", "none", "env-token", "Quenlo", "none", "no"},
        {"test-2", "", "", "Quenlo/profiles/test-2", "file-token", "yes"},
        {"test-2", "none", "env-token", "Quenlo/profiles/test-2", "none", "no"},
        {" test/2 ", "", "", "Quenlo/profiles/test2", "file-token", "yes"},
        {"test-2", "SYSTEM", "", "Quenlo", "file-token", "yes"},
    };
    const QByteArray cache = AccountCache::encode(
        {{{"u1", "a@b.c", "Ann"}, "vist", {"d1", "vist", "Desk"}}, QDateTime::currentDateTimeUtc()});
    for (const ModeCase &row : cases) {
        SCOPED_TRACE(std::string(row.profile) + "/" + row.account);
        const QDir folder(QDir(dataHome()).filePath(QString::fromLatin1(row.folder)));
        // Removes the profiles below it as well, so the files written next exist in the expected
        // folder alone and a child that looks elsewhere finds nothing.
        QDir(QDir(dataHome()).filePath("Quenlo")).removeRecursively();
        writeAll(folder.filePath("account.token"), "file-token\n");
        writeAll(folder.filePath("account-vist.json"), cache);

        QProcess child;
        // The child inherits XDG_DATA_HOME and so sees the same files. Empty row values are set
        // too, to override anything inherited.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(fixtures::kChildVariable, "1");
        environment.insert("QUENLO_PROFILE", row.profile);
        environment.insert("QUENLO_ACCOUNT", row.account);
        environment.insert("QUENLO_TOKEN", row.environmentToken);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=AccountChild.Report"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // The line break ends the match, so "Quenlo" can't pass for "Quenlo/profiles/test-2".
        EXPECT_TRUE(output.contains("directory=" + folder.path() + "\n")) << qPrintable(output);
        EXPECT_TRUE(output.contains(QStringLiteral("token=%1\n").arg(row.token))) << qPrintable(output);
        EXPECT_TRUE(output.contains(QStringLiteral("cache=%1\n").arg(row.cache))) << qPrintable(output);
    }
}

} // namespace
