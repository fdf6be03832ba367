// The account token file, read as every request to the service reads it (AccountTokenStore::load).
// A token it gives is a piece of the file, never blank, with no white space at its ends and no
// control character that would end the header it goes into; it saves and loads again unchanged.
#include "FuzzTarget.h"
#include "account/AccountTokenStore.h"
#include "account/SecretFiles.h"

#include <QDir>

#include <algorithm>

namespace {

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
    const QString folder = AccountTokenStore::directory();
    if (!SecretFiles::makeFolder(folder)
        || !SecretFiles::write(QDir(folder).filePath(QStringLiteral("account.token")), input))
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
