#pragma once

// The editor's look on every desktop: Qt's Fusion style with a dark palette and destructive actions
// in red (ThemeStyle.h), so the windows read the same under any desktop theme, Xvfb included.
// Applied once, before the first window exists.

class QApplication;

namespace DarkTheme {

void apply(QApplication &application);

} // namespace DarkTheme
