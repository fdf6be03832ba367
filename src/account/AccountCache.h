#pragma once

// The last account identity fetched from the service, kept in "account-vist.json" in the account
// folder so that the account views can show who is signed in before the first answer arrives.
// The file is one compact JSON object: "snapshot" and "checkedAt", an internet date-time in UTC
// with whole seconds and a "Z" ("2026-01-31T09:15:00Z"); any other time form makes it unreadable.
// Every file operation fails silently: a cache that cannot be written or read is no cache.

#include "AccountSnapshot.h"

#include <QDateTime>

#include <optional>

struct AccountCache
{
    AccountSnapshot snapshot;
    QDateTime checkedAt; // UTC, whole seconds once read back

    bool operator==(const AccountCache &) const = default;

    // Stores the snapshot with the time it was checked, owner-only and atomically.
    static void save(const AccountSnapshot &snapshot,
                     const QDateTime &checkedAt = QDateTime::currentDateTimeUtc());
    // None in the account mode "none", or when the file is missing, unreadable or malformed.
    static std::optional<AccountCache> load();
    static void clear();

    // The file's text and its strict reading.
    static QByteArray encode(const AccountCache &cache);
    static std::optional<AccountCache> decode(const QByteArray &bytes);
};
