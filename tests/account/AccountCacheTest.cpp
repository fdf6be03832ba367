/*
 * Checks that an account snapshot and the time it was checked survive encoding and decoding, both
 * in memory and through the cache file. The file lies in the token store's directory, which is
 * emptied before each test so that no earlier cache is loaded. The tests also fix the written form
 * of the time, the texts that decoding refuses and the file's permissions.
 */
#include "account/AccountCache.h"
#include "account/AccountTokenStore.h"
#include "fixtures/ScopedVariable.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The curly apostrophe in the device name makes the round trip cover text outside ASCII.
const AccountSnapshot kSnapshot {
    {"u-1", "ann@example.com", "Ann Lee"}, "vist", {"d-9", "vist", "Ann’s desk"}};

QString cacheFile()
{
    return QDir(AccountTokenStore::directory()).filePath("account-vist.json");
}

class AccountCacheTest : public testing::Test
{
protected:
    void SetUp() override { QDir(AccountTokenStore::directory()).removeRecursively(); }
};

TEST_F(AccountCacheTest, SaveAndLoadRoundTripWithWholeSecondsInAnOwnerOnlyFile)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    AccountCache::save(kSnapshot);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const std::optional<AccountCache> loaded = AccountCache::load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->snapshot, kSnapshot);
    // Checked apart from the value, because two QDateTime objects in different zones compare equal
    // when they name the same instant.
    EXPECT_EQ(loaded->checkedAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(loaded->checkedAt.time().msec(), 0);
    // The saved time loses its fraction: a save at 12:00:00.700 loads as 12:00:00, which is
    // earlier than `before`. One second of slack covers that; the upper bound needs none, as
    // cutting only moves the time back.
    EXPECT_GE(loaded->checkedAt, before.addSecs(-1));
    EXPECT_LE(loaded->checkedAt, after);

    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(cacheFile()).constData(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains(R"("checkedAt":")" + loaded->checkedAt.toString(Qt::ISODate).toUtf8() + '"'))
        << text.constData();
}

TEST_F(AccountCacheTest, EncodeWritesTheTimeInTheInternetForm)
{
    // The 678 milliseconds tell cutting from rounding: rounding would write 09:15:01.
    const QDateTime time(QDate(2026, 1, 31), QTime(9, 15, 0, 678), Qt::UTC);
    const QByteArray text = AccountCache::encode({kSnapshot, time});
    EXPECT_TRUE(text.contains(R"("checkedAt":"2026-01-31T09:15:00Z")")) << text.constData();
    const std::optional<AccountCache> decoded = AccountCache::decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->checkedAt, QDateTime(QDate(2026, 1, 31), QTime(9, 15, 0), Qt::UTC));
}

// The file's time is UTC whatever the local zone: 02:30 on the night Berlin's clocks skip from 2:00
// to 3:00 exists in UTC, and 01:30 when they go back is one time, not two.
TEST_F(AccountCacheTest, DecodeReadsTheTimeAsUTCWhateverTheLocalZone)
{
    const fixtures::ScopedVariable zone("TZ", QByteArray("Europe/Berlin"));
    // In Berlin's local time 02:30 does not exist on 29 March and occurs twice on 25 October, so a
    // decoder that went through local time could return another instant.
    for (const QDateTime &time : {QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC),
                                  QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::UTC)}) {
        SCOPED_TRACE(time.toString(Qt::ISODate).toStdString());
        const std::optional<AccountCache> decoded
            = AccountCache::decode(AccountCache::encode({kSnapshot, time}));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->checkedAt, time);
        // Equal instants can show different clock readings; this catches a result converted to the
        // local zone.
        EXPECT_EQ(decoded->checkedAt.time(), time.time());
    }
}

struct DecodeCase
{
    const char *name;
    const char *text;
    bool readable;
};

TEST_F(AccountCacheTest, DecodeIsStrictAboutTheTimeAndTheSnapshot)
{
    const char *snapshot
        = R"({"user":{"id":"u","email":"e","name":"n"},"app":"vist","device":{"id":"d","app":"vist","name":"m"}})";
    // Texts built here differ only in the time, so when one is refused the snapshot is not the
    // cause.
    const auto withTime = [&](const char *time) {
        return QStringLiteral(R"({"snapshot":%1,"checkedAt":"%2"})").arg(snapshot, time).toStdString();
    };
    // These strings must outlive the table below, whose rows keep pointers into them.
    const std::string good = withTime("2026-01-31T09:15:00Z");
    const std::string fraction = withTime("2026-01-31T09:15:00.250Z");
    // Names the same instant as the "Z" form and is still refused: the written form is matched,
    // not just the meaning.
    const std::string offset = withTime("2026-01-31T09:15:00+00:00");
    const std::string noZone = withTime("2026-01-31T09:15:00");
    const std::string badMonth = withTime("2026-13-31T09:15:00Z");
    const std::string spaced = withTime("2026-01-31 09:15:00Z");
    const std::string extra
        = R"({"other":1,"snapshot":)" + std::string(snapshot) + R"(,"checkedAt":"2026-01-31T09:15:00Z"})";
    // Half the text ends inside the JSON, as after an interrupted write.
    const std::string truncated = good.substr(0, good.size() / 2);
    const DecodeCase cases[] = {
        {"the written form", good.c_str(), true},
        {"other members are ignored", extra.c_str(), true},
        {"fractional seconds", fraction.c_str(), false},
        {"numeric offset", offset.c_str(), false},
        {"no zone", noZone.c_str(), false},
        {"month 13", badMonth.c_str(), false},
        {"space for T", spaced.c_str(), false},
        {"truncated file", truncated.c_str(), false},
        {"no snapshot", R"({"checkedAt":"2026-01-31T09:15:00Z"})", false},
        {"no time", R"({"snapshot":{}})", false},
        {"time as a number", R"({"snapshot":{},"checkedAt":1})", false},
        {"snapshot missing a member",
         R"({"snapshot":{"user":{"id":"u","name":"n"},"app":"vist","device":{"id":"d","app":"vist","name":"m"}},"checkedAt":"2026-01-31T09:15:00Z"})",
         false},
        {"not an object", "[]", false},
        {"empty file", "", false},
    };
    for (const DecodeCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AccountCache::decode(QByteArray(row.text)).has_value(), row.readable);
    }
}

TEST_F(AccountCacheTest, ClearRemovesTheFileAndAMissingFileLoadsAsNone)
{
    AccountCache::save(kSnapshot);
    // Proves there was a file to remove, so that its absence below means something.
    ASSERT_TRUE(AccountCache::load());
    AccountCache::clear();
    EXPECT_FALSE(QFile::exists(cacheFile()));
    EXPECT_FALSE(AccountCache::load());
    // Clearing again with no file left must simply return.
    AccountCache::clear();
}

} // namespace
