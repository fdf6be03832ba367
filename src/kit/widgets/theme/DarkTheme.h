#pragma once

// The editor's look on every desktop: Qt's Fusion style with the kit's dark palette (Palette.h)
// and its buttons and destructive actions (ThemeStyle.h), and the kit's UI face (TypeScale.h) as
// the application's font, so the windows read the same under any desktop theme, Xvfb included.
// Its controls take the mouse wheel only while focused (WheelGuard.h). Applied once, before the
// first window exists.

class QApplication;

namespace kit {

void applyDarkTheme(QApplication &application);

} // namespace kit
