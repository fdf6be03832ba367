/*
 * Turns a list of file extensions into one file dialog filter: readable kinds first, then the
 * patterns in brackets. For "json" and "vsl" the result is "JSON files and Vistrel projects
 * (*.json *.vsl)".
 */
#include "PanelFilter.h"

#include "render/MediaImporter.h"

#include <QUrl>

namespace {

QString kindName(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("vsl"))
        return QStringLiteral("Vistrel projects");
    if (lower == QLatin1String("json"))
        return QStringLiteral("JSON files");
    // The importer is asked through a made-up file name, as it takes a URL rather than an
    // extension.
    const std::optional<MediaKind> kind
        = MediaImporter::kind(QUrl::fromLocalFile(QStringLiteral("file.") + lower));
    // An extension the importer does not know names itself: "xyz" becomes "XYZ files".
    if (!kind)
        return extension.toUpper() + QStringLiteral(" files");
    switch (*kind) {
    case MediaKind::video:
        return QStringLiteral("video");
    case MediaKind::image:
        return QStringLiteral("photos");
    case MediaKind::audio:
        return QStringLiteral("sound");
    }
    return extension.toUpper() + QStringLiteral(" files");
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

} // namespace

QString panelFilter(const QStringList &extensions)
{
    if (extensions.isEmpty())
        return {};
    QStringList kinds;
    QStringList patterns;
    for (const QString &extension : extensions) {
        const QString kind = kindName(extension);
        // Several extensions of one kind are named once, while each still adds its own pattern
        // below.
        if (!kinds.contains(kind))
            kinds.append(kind);
        patterns.append(QStringLiteral("*.") + extension);
    }
    QString words = listed(kinds);
    // Indexing is valid because the list is not empty and kindName() never returns an empty
    // string.
    words[0] = words[0].toUpper();
    return words + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
