/*
 * Keeps one process-wide delegate pointer, null until set and never deleted here.
 */
#include "AppDelegate.h"

namespace {

AppDelegate *registered = nullptr;

} // namespace

AppDelegate *AppDelegate::shared()
{
    return registered;
}

void AppDelegate::setShared(AppDelegate *delegate)
{
    registered = delegate;
}
