// The two files of the account folder, each read as the program reads it. The token file, as every
// request to the service reads it (AccountTokenStore::load): a token it gives is a piece of the
// file, never blank, with no white space at its ends and no control character that would end the
// header it goes into, and it saves and loads again unchanged. The cached account identity
// ("account-vist.json"), as the account views read it at start-up (AccountCache::load): a cache
// it accepts is a UTC time and writes back and reads again to the same identity and time.
#include "FuzzTarget.h"
#include "account/AccountCache.h"
#include "account/AccountTokenStore.h"
#include "account/SecretFiles.h"

#include <QDir>

#include <algorithm>

namespace {

// Puts `input` in the account folder, made as the program makes it.
bool writeAccountFile(const QString &name, const QByteArray &input)
{
    const QString folder = AccountTokenStore::directory();
    return SecretFiles::makeFolder(folder) && putInput(QDir(folder).filePath(name), input);
}

bool isHeaderSafe(const QString &token)
{
    return std::none_of(token.cbegin(), token.cend(),
                        [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; });
}

} // namespace

std::optional<QString> fuzz::accountToken(const QByteArray &input)
{
    // The variable would stand in for the file.
    qunsetenv("QUENLO_TOKEN");
    if (!writeAccountFile(QStringLiteral("account.token"), input))
        return QStringLiteral("the token file could not be written for the test");

    const std::optional<QString> token = AccountTokenStore::load();
    if (!token)
        return std::nullopt;
    if (token->isEmpty() || *token != token->trimmed() || !input.contains(token->toUtf8()))
        return QStringLiteral("the token is not the file's text without its ends' white space");
    if (!isHeaderSafe(*token))
        return QStringLiteral("the token holds a control character");
    if (!AccountTokenStore::save(*token) || AccountTokenStore::load() != token)
        return QStringLiteral("a saved token loads as another");
    return std::nullopt;
}

std::optional<QString> fuzz::accountCache(const QByteArray &input)
{
    if (!writeAccountFile(QStringLiteral("account-vist.json"), input))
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
