/*
 * Turns the store's cached identity into the short texts the account views show, and asks before
 * signing out. identity() gives the optional snapshot that initials() and shortName() take, and
 * both of them go through displayName(). The text functions change nothing; confirmSignOut() is
 * the one that acts on the store.
 */
#include "AccountCopy.h"

#include "AccountStore.h"
#include "model/text/Characters.h"
#include "platform/dialogs/DialogService.h"

namespace {

QStringList words(const QString &text)
{
    // Skipping empty parts makes outer and doubled spaces harmless: "  Ann  Lee " gives two words,
    // "   " gives none.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

namespace AccountCopy {

std::optional<AccountSnapshot> identity(const AccountStore &store)
{
    if (const std::optional<AccountCache> &cache = store.cache())
        return cache->snapshot;
    return std::nullopt;
}

QString displayName(const AccountSnapshot &snapshot)
{
    return words(snapshot.user.name).isEmpty() ? snapshot.user.email : snapshot.user.name;
}

QString initials(const std::optional<AccountSnapshot> &snapshot)
{
    if (!snapshot)
        return QStringLiteral("?");
    QString joined;
    // "ann lee" gives "AL" and a single word gives one character, since mid() stops at the list's
    // end.
    for (const QString &word : words(displayName(*snapshot)).mid(0, 2))
        joined += Characters::first(word, 1);
    return joined.isEmpty() ? QStringLiteral("?") : joined.toUpper();
}

QString shortName(const std::optional<AccountSnapshot> &snapshot)
{
    if (!snapshot)
        return QStringLiteral("Sign in");
    const QString name = displayName(*snapshot);
    const QStringList pieces = words(name);
    const QString kept = pieces.isEmpty() ? name : pieces.first();
    // A word of 18 stays whole because cutting it to 17 plus the ellipsis would save nothing; one
    // of 19 becomes 18.
    if (Characters::count(kept) < 19)
        return kept;
    return Characters::first(kept, 17) + QChar(0x2026);
}

QCoro::Task<> confirmSignOut(DialogService &dialogs, AccountStore &store)
{
    AlertRequest request;
    request.title = QStringLiteral("Sign out of Quenlo on this computer?");
    request.message = QStringLiteral("Tessaline will be signed out too. Your files stay where they are.");
    request.buttons = {QStringLiteral("Sign Out"), QStringLiteral("Cancel")};
    request.cancelButton = 1;
    request.style = AlertRequest::Style::informational;
    if (co_await dialogs.alert(std::move(request)) == 0)
        store.disconnect();
}

} // namespace AccountCopy
