/*
 * Each constructor starts one library's first load on a member thread and returns at once;
 * offscreen, the bus is skipped.
 */
#include "StartUpWarmUps.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

FontconfigWarmUp::FontconfigWarmUp()
    : m_loading([] { FcInit(); })
{
}

SessionBusWarmUp::SessionBusWarmUp()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_connecting = std::jthread([] { QDBusConnection::sessionBus(); });
}
