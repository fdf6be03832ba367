#pragma once

// The X server the desktop suite runs on, reached as a person's hands and eyes are: keys and text
// typed with xdotool into the window that has the keyboard, clicks at points of the screen, and
// pictures of the whole screen. Every wait polls until its condition holds, bounded by a guard
// against a hang.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

namespace desktop {

// Whether DISPLAY names an X server (the suite's main puts VISTREL_DESKTOP_DISPLAY there).
bool hasDisplay();

// Runs an outside tool to its end and gives what it printed; empty when it failed.
QString run(const QString &program, const QStringList &arguments);

// Keys in xdotool's names ("Return", "ctrl+i"), pressed in the window that has the keyboard.
void press(const QString &keys);
// Types the text into the window that has the keyboard.
void type(const QString &text);
// Moves the pointer to the point of the screen and clicks the button there (1 the primary, 3 the
// secondary).
void click(QPoint point, int button = 1);
// Gives the keyboard to the window, as a click on it would.
void focus(const QString &windowID);

// Polls `condition`, running the event loop between tries, until it holds or `timeoutMs` passes.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs);

// Grabs the whole screen into `name`.png in the suite's screenshot folder; gives its path, empty
// when the grab failed.
QString screenshot(const QString &name);

} // namespace desktop
