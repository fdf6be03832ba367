#pragma once

// A symbol of the views' table as a QIcon for buttons and menus: white on transparent at the
// screen's scale, at `opacity`. A symbol without an icon file gives a null icon, and the button
// shows its text alone.
//
// Threads: main thread.

#include <QIcon>
#include <QSizeF>
#include <QStringView>

QIcon symbolIcon(QStringView symbol, QSizeF points, double opacity = 1.0);
