#pragma once

// The words the account views show and the one question they ask. The identity is the store's
// cached snapshot; without one (signed out, or signed in and not yet fetched) the views say
// "Sign in". The display name is the user's name, or the e-mail address when the name has no word
// (empty or only spaces). Names are cut and counted in user-perceived characters (grapheme
// clusters), split into words at the space character only.
//
// Threads: main thread. Failure: none; the sign-out itself cannot fail for the user.

#include "AccountSnapshot.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class AccountStore;
class DialogService;

namespace AccountCopy {

// Where a view finds the dialog service when it asks; looked up at each question, because the
// program may wrap or replace its service after the view is made.
using DialogSource = std::function<DialogService &()>;

std::optional<AccountSnapshot> identity(const AccountStore &store);
QString displayName(const AccountSnapshot &snapshot);
// The first characters of the first two words, upper case; "?" without identity or words.
QString initials(const std::optional<AccountSnapshot> &snapshot);
// The first word, cut to 17 characters and "…" from 19 on; "Sign in" without identity.
QString shortName(const std::optional<AccountSnapshot> &snapshot);

// Asks "Sign out of Quenlo on this computer?" and signs out only on "Sign Out", which is the
// default button; "Cancel" is the cancel button.
QCoro::Task<> confirmSignOut(DialogService &dialogs, AccountStore &store);

} // namespace AccountCopy
