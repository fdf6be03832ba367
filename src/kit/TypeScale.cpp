#include "TypeScale.h"

#include "ResourceFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace kit {

namespace {

struct Style
{
    int pixels;
    Weight weight;
};

const QString uiFamily = QStringLiteral("Inter");

QStringList &registeredFaceFiles()
{
    static QStringList files;
    return files;
}

constexpr Style styles[] = {
    {24, Weight::bold}, // largeTitle
    {20, Weight::bold}, // title1
    {17, Weight::bold}, // title2
    {15, Weight::semibold}, // title3
    {14, Weight::semibold}, // heading
    {13, Weight::semibold}, // headline
    {13, Weight::regular}, // body
    {12, Weight::regular}, // callout
    {11, Weight::regular}, // subheadline
    {10, Weight::regular}, // caption
    {9, Weight::regular}, // small
};

QFont::Weight qtWeight(Weight weight)
{
    switch (weight) {
    case Weight::light:
        return QFont::Light;
    case Weight::regular:
        return QFont::Normal;
    case Weight::medium:
        return QFont::Medium;
    case Weight::semibold:
        return QFont::DemiBold;
    case Weight::bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

} // namespace

int pixelSize(TextRole role)
{
    return styles[int(role)].pixels;
}

QFont font(TextRole role)
{
    return font(role, styles[int(role)].weight);
}

QFont font(TextRole role, Weight weight)
{
    return fontOfSize(pixelSize(role), weight);
}

QFont monoDigits(TextRole role, Weight weight)
{
    return fontOfSize(pixelSize(role), weight, Face::mono);
}

void registerUiFace()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The face's files from the first folder that has them.
    for (const QString &folder : resourceFolders()) {
        const QFileInfoList files
            = QDir(folder + QStringLiteral("/Fonts"))
                  .entryInfoList({uiFamily + QStringLiteral("-*.otf")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            if (QFontDatabase::addApplicationFont(file.filePath()) >= 0)
                registeredFaceFiles().append(file.canonicalFilePath());
        }
        if (!files.isEmpty())
            return;
    }
}

bool isRegisteredUiFace(const QString &file)
{
    return registeredFaceFiles().contains(QFileInfo(file).canonicalFilePath());
}

QStringList uiFamilies()
{
    // Once the theme has made the UI face the application's, its families are already the face
    // and the desktop's fallback; only the face is put first.
    QStringList families = QGuiApplication::font().families();
    if (families.isEmpty())
        families.append(QGuiApplication::font().family());
    families.removeAll(uiFamily);
    families.prepend(uiFamily);
    return families;
}

QFont fontOfSize(double pixels, Weight weight, Face face)
{
    QFont chosen = QGuiApplication::font();
    chosen.setFamilies(uiFamilies());
    if (face == Face::mono) {
        // The program's own monospaced face where it is registered, else the system's.
        chosen.setFamilies({QStringLiteral("JetBrains Mono"), QStringLiteral("DejaVu Sans Mono")});
        chosen.setStyleHint(QFont::Monospace);
        chosen.setFixedPitch(true);
    }
    chosen.setPixelSize(std::max(1, qRound(pixels)));
    chosen.setWeight(qtWeight(weight));
    return chosen;
}

} // namespace kit
