/*
 * Finds the .ttf and .otf files in the resource folders and registers them with Qt's font database
 * for this process. A process-wide flag guards ensureStyleFonts, and each FontRegistration has its
 * own flag besides. Neither flag is locked, so calls must stay on one thread.
 */
#include "FontRegistry.h"

#include "kit/ResourceFolders.h"
#include "kit/TypeScale.h"

#include <QDir>
#include <QFontDatabase>

namespace {

bool styleFontsDone = false;

QStringList fontFilesIn(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    // Sorting by name makes the registration order independent of the file system.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString suffix = entry.suffix().toLower();
        if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf"))
            files.append(entry.filePath());
    }
    return files;
}

} // namespace

QStringList FontRegistry::fontFiles(const QStringList &resourceFolders)
{
    QStringList files;
    for (const QString &folder : resourceFolders) {
        files += fontFilesIn(folder);
        files += fontFilesIn(folder + QStringLiteral("/Fonts"));
    }
    return files;
}

void FontRegistry::ensureStyleFonts()
{
    if (styleFontsDone)
        return;
    // Set before the work, so a call made during registration returns at once; it does not tell
    // whether any font was accepted.
    styleFontsDone = true;
    // The UI face first: the style fonts' listing leaves its files to it.
    kit::registerUiFace();
    FontRegistration(kit::resourceFolders()).registerOnce();
}

bool FontRegistry::styleFontsRegistered()
{
    return styleFontsDone;
}

FontRegistration::FontRegistration(QStringList resourceFolders)
    : m_resourceFolders(std::move(resourceFolders))
{
}

void FontRegistration::registerOnce()
{
    if (m_registered)
        return;
    m_registered = true;
    for (const QString &file : FontRegistry::fontFiles(m_resourceFolders)) {
        // The kit's UI face is registered already, before the first window.
        if (kit::isRegisteredUiFace(file)) {
            // Listed as accepted without being added to the database a second time.
            m_registeredFiles.append(file);
            continue;
        }
        // addApplicationFont returns -1 for a file it cannot load.
        if (QFontDatabase::addApplicationFont(file) >= 0)
            m_registeredFiles.append(file);
    }
}
