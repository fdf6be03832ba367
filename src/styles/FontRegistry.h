#pragma once

// The program's own font files and their registration.
//
// The files live in the resource folder's "Fonts" subfolder: <prefix>/share/vistrel/ beside an
// installed executable, resources/ of the source tree when run from a build. scripts/setup puts them
// there; they are never part of the repository. The kit's UI face is registered with the theme,
// before the first window; the style fonts, which that window does not show, on their first need:
// every lookup of a style's face (findFontFace, FontFace.h) asks for them, and the editor asks once
// its first window is shown so that the first text edit finds them ready. Registration happens once
// per process, for this process only. It needs a QGuiApplication and runs on the main thread. It
// reports nothing: a file that is not a font is skipped, and a style naming a font whose file is
// missing draws in the system face of its weight (see FontSubstitutes.h).

#include <QStringList>

namespace FontRegistry {

// Registers the style fonts, after the UI face if that is not registered yet, on the first call in
// a process; later calls do nothing.
void ensureStyleFonts();

// Whether ensureStyleFonts has run in this process.
bool styleFontsRegistered();

// The .ttf and .otf files (extension in any case) directly in each folder and then directly in its
// "Fonts" subfolder, in that order; deeper folders are not entered. A folder that cannot be listed
// contributes nothing.
QStringList fontFiles(const QStringList &resourceFolders);

} // namespace FontRegistry

// One registration of the font files found in a fixed list of resource folders.
class FontRegistration
{
public:
    explicit FontRegistration(QStringList resourceFolders);

    // Lists and registers the font files on the first call only. Files the font database refuses
    // (not fonts, unreadable) are skipped.
    void registerOnce();

    // The files the font database accepted.
    const QStringList &registeredFiles() const { return m_registeredFiles; }

private:
    QStringList m_resourceFolders;
    bool m_registered = false;
    QStringList m_registeredFiles;
};
