#pragma once

// What every account view reaches: the store it shows, which it reads and never writes (apart
// from refresh(), the sign-in calls and the confirmed sign-out), and the dialog service that asks
// the sign-out question. The store must outlive the views.

#include "account/AccountCopy.h"

class AccountStore;

struct AccountViewContext
{
    AccountStore &store;
    AccountCopy::DialogSource dialogs;
};
