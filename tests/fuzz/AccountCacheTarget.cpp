// The cached account identity ("account-vist.json"), read as the account views read it at
// start-up (AccountCache::load). A cache it accepts writes back and reads again to the same
// identity and time.
#include "FuzzTarget.h"
#include "account/AccountCache.h"
#include "account/AccountTokenStore.h"
#include "account/SecretFiles.h"

#include <QDir>

std::optional<QString> fuzz::accountCache(const QByteArray &input)
{
    const QString folder = AccountTokenStore::directory();
    if (!SecretFiles::makeFolder(folder)
        || !SecretFiles::write(QDir(folder).filePath(QStringLiteral("account-vist.json")), input))
        return QStringLiteral("the cache file could not be written for the test");

    const std::optional<AccountCache> loaded = AccountCache::load();
    if (!loaded)
        return std::nullopt;
    if (!loaded->checkedAt.isValid() || loaded->checkedAt.timeSpec() != Qt::UTC)
        return QStringLiteral("the cache's time is not a UTC time");
    const std::optional<AccountCache> again = AccountCache::decode(AccountCache::encode(*loaded));
    if (!again || !(*again == *loaded))
        return QStringLiteral("a written cache reads back as another");
    return std::nullopt;
}
