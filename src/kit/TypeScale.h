#pragma once

// The program's type: text styles by role, in pixels (one point of the designs is one
// device-independent pixel), in the program's own UI face, Inter, which it bundles so every
// desktop shows the same letters; and a monospaced face for digits that change (times, levels,
// counters) so they do not shift sideways. Where Inter's files are missing, the styles fall back to
// the application's font. Needs a QGuiApplication; main thread.

#include <QFont>
#include <QStringList>

namespace kit {

enum class TextRole {
    largeTitle, // 24
    title1, // 20
    title2, // 17: a window's or sheet's heading
    title3, // 15
    heading, // 14, semibold: an alert's title
    headline, // 13, semibold
    body, // 13
    callout, // 12
    subheadline, // 11: most labels of panels and rows
    caption, // 10
    small, // 9: badges
};

enum class Weight { light, regular, medium, semibold, bold };

// The role's size at its own weight (semibold for heading and headline, else regular).
QFont font(TextRole role);
QFont font(TextRole role, Weight weight);
// The monospaced face at the role's size.
QFont monoDigits(TextRole role, Weight weight = Weight::regular);

enum class Face { text, mono };
// A size that follows a shape rather than a role (an avatar's initials, a countdown's digit,
// labels drawn over a scaled preview); `pixels` is at least 1.
QFont fontOfSize(double pixels, Weight weight, Face face = Face::text);

int pixelSize(TextRole role);

// Registers the UI face's files from the resource folders' "Fonts" for this process, on the first
// call; later calls do nothing. The theme calls it before the first window exists.
void registerUiFace();
// Whether `file` is one that registerUiFace() registered, so no one registers it a second time.
bool isRegisteredUiFace(const QString &file);
// The UI face's family, then the application's own as the fallback.
QStringList uiFamilies();

} // namespace kit
