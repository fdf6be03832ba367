/*
 * Keeps the last account snapshot and the time it was checked as one JSON file in the token
 * store's folder. Encoding and decoding work on bytes alone; saving and loading add the file
 * access around them. Loading yields either a complete entry or nothing, so a damaged file looks
 * the same to the caller as a missing one.
 */
#include "AccountCache.h"

#include "AccountTokenStore.h"
#include "SecretFiles.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/workspace/DevProfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kCacheFile = QStringLiteral("account-vist.json");
// The quoted Z is plain text and converts nothing, so a time must already be in UTC when it is
// formatted. Fractions of a second are dropped.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kClockFormat = QStringLiteral("HH:mm:ss");

QString cachePath()
{
    return QDir(AccountTokenStore::directory()).filePath(kCacheFile);
}

std::optional<QDateTime> parseTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    // The match also guarantees the fixed positions that the slicing below relies on.
    if (!form.match(text).hasMatch())
        return std::nullopt;
    // Date and clock apart: read whole, the time would be local, and a local time the clocks skip
    // is moved or refused before it could be called UTC.
    const QDate date = QDate::fromString(text.first(10), kDateFormat);
    const QTime clock = QTime::fromString(text.sliced(11, 8), kClockFormat);
    // The pattern checks digits only: 2025-02-30T10:00:00Z matches it but has no valid date, and
    // is refused here.
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    return QDateTime(date, clock, Qt::UTC);
}

} // namespace

QByteArray AccountCache::encode(const AccountCache &cache)
{
    // A check at 14:30:00 in a zone two hours ahead of UTC is stored as 12:30:00Z.
    const JSONValue tree = JSONValue::object({
        {"snapshot", toJson(cache.snapshot)},
        {"checkedAt", toJson(cache.checkedAt.toUTC().toString(kTimeFormat))},
    });
    const std::optional<std::string> text = writeJson(tree);
    return text ? QByteArray::fromStdString(*text) : QByteArray();
}

std::optional<AccountCache> AccountCache::decode(const QByteArray &bytes)
{
    const Result<JSONValue> tree = parseJson(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!tree || !tree->members())
        return std::nullopt;
    const QString *time = (*tree)["checkedAt"].string();
    if (!time)
        return std::nullopt;
    const std::optional<QDateTime> checkedAt = parseTime(*time);
    if (!checkedAt)
        return std::nullopt;
    const Result<AccountSnapshot> decoded = decodeJson<AccountSnapshot>((*tree)["snapshot"]);
    if (!decoded)
        return std::nullopt;
    return AccountCache {*decoded, *checkedAt};
}

// When encoding fails, this returns before touching the folder or file, so an earlier cache stays
// as it was. A failed write is not reported to the caller.
void AccountCache::save(const AccountSnapshot &snapshot, const QDateTime &checkedAt)
{
    const QByteArray bytes = encode({snapshot, checkedAt});
    if (bytes.isEmpty() || !SecretFiles::makeFolder(AccountTokenStore::directory()))
        return;
    (void)SecretFiles::write(cachePath(), bytes);
}

std::optional<AccountCache> AccountCache::load()
{
    // This profile value skips the file even if one exists; saving and clearing do not look at it.
    if (DevProfile::account() == QLatin1String("none"))
        return std::nullopt;
    const std::optional<QByteArray> bytes = SecretFiles::read(cachePath());
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

void AccountCache::clear()
{
    QFile::remove(cachePath());
}
