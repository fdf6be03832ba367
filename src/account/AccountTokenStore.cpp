#include "AccountTokenStore.h"

#include "SecretFiles.h"
#include "model/workspace/DevProfile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString kTokenFile = QStringLiteral("account.token");
const QString kLegacyTokenFile = QStringLiteral("vist.token");

// A control character inside a token would end or split the Authorization header it goes into.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The decoder drops a byte order mark only at the very start; one after white space, or at the end,
// is no more part of the token, and a saved token starting with one would not read back.
bool isPadding(QChar c)
{
    return c.isSpace() || c == QChar::ByteOrderMark;
}

QString trimmedToken(const QString &text)
{
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isPadding);
    const auto last = std::find_if_not(text.crbegin(), text.crend(), isPadding).base();
    return first < last ? QString(first, last - first) : QString();
}

// The trimmed UTF-8 text of a token file; none when it is unusable or blank.
std::optional<QString> readToken(const QString &path)
{
    const std::optional<QByteArray> bytes = SecretFiles::read(path);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    const QString token = trimmedToken(text);
    if (token.isEmpty() || hasControlCharacter(token))
        return std::nullopt;
    return token;
}

} // namespace

namespace AccountTokenStore {

QString directory()
{
    QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString path = folder.filePath(QStringLiteral("Quenlo"));
    if (DevProfile::name() && DevProfile::account() != QLatin1String("system"))
        path = QDir(path).filePath(QStringLiteral("profiles/") + *DevProfile::name());
    return path;
}

std::optional<QString> load()
{
    if (DevProfile::account() == QLatin1String("none"))
        return std::nullopt;
    const QString fromEnvironment = qEnvironmentVariable("QUENLO_TOKEN");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QDir folder(directory());
    if (std::optional<QString> token = readToken(folder.filePath(kTokenFile)))
        return token;
    return readToken(folder.filePath(kLegacyTokenFile));
}

Result<void> save(const QString &token)
{
    if (Result<void> made = SecretFiles::makeFolder(directory()); !made)
        return made;
    return SecretFiles::write(QDir(directory()).filePath(kTokenFile), token.toUtf8());
}

void clear()
{
    const QDir folder(directory());
    QFile::remove(folder.filePath(kTokenFile));
    QFile::remove(folder.filePath(kLegacyTokenFile));
}

} // namespace AccountTokenStore
