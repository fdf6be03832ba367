#pragma once

// The account of this computer lives in plain files in one account folder, shared with the sibling
// application Tessaline: the bearer token every request to the service carries ("account.token",
// or the older "vist.token", which is only read) and this application's cache of the last account
// identity (AccountCache). Nothing is kept in memory: every call reads or writes the folder, so a
// sign-in or sign-out in either application is seen by the other.
//
// Threads: the calls keep no state and take no lock; load() is called from any thread.
// Failure: files are replaced atomically and created owner-only (0600) in an owner-only folder
// (0700), so a reader never sees a half-written or world-readable token. A token file that is
// missing, unreadable, not UTF-8, blank, not a regular file or that holds a control character
// (which would break the request header it goes into) counts as absent.

#include "model/Result.h"

#include <QString>

#include <optional>

namespace AccountTokenStore {

// The folder "Quenlo" in the user's data folder; with a profile name and any account mode but
// "system", its folder "profiles" and then the profile's own folder. Not created here.
QString directory();

// None in the account mode "none"; else QUENLO_TOKEN when set and not empty, exactly as given;
// else the content of "account.token", then of "vist.token", without white space or byte order
// marks at its ends; else none.
std::optional<QString> load();

// Writes the token unchanged to "account.token", creating the folder when missing.
Result<void> save(const QString &token);

// Removes both token files; failures (a missing file too) are ignored. The cache stays.
void clear();

} // namespace AccountTokenStore
