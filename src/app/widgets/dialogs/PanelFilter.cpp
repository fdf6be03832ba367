/*
 * Turns the extensions a file panel accepts into the single filter string that Qt's file dialog
 * parses, words first and glob patterns in brackets after them. The two halves are ordered
 * separately: the words follow the request, the patterns follow familiarity(). The result depends
 * on the arguments alone, with no state kept between calls.
 */
#include "app/widgets/dialogs/PanelFilter.h"

#include "render/media/MediaImporter.h"

#include <QUrl>

#include <algorithm>

namespace {

QString kindName(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("vsl"))
        return QStringLiteral("Vistrel projects");
    if (lower == QLatin1String("json"))
        return QStringLiteral("JSON files");
    // The importer classifies a URL, so the extension is put on a made-up file name. One it gives
    // no kind for falls back to capitals, as in "XYZ files".
    const std::optional<MediaKind> kind
        = MediaImporter::kind(QUrl::fromLocalFile(QStringLiteral("file.") + lower));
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

// The extensions people know best lead the patterns, since a long list is cut off in the panel.
int familiarity(const QString &extension)
{
    static const QStringList familiar
        = {QStringLiteral("mp4"),  QStringLiteral("mov"), QStringLiteral("jpg"), QStringLiteral("png"),
           QStringLiteral("heic"), QStringLiteral("m4a"), QStringLiteral("mp3"), QStringLiteral("wav")};
    const qsizetype at = familiar.indexOf(extension.toLower());
    // An extension outside the list ranks 8, just after wav at 7.
    return at < 0 ? int(familiar.size()) : int(at);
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
    for (const QString &extension : extensions) {
        const QString kind = kindName(extension);
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    QStringList ordered = extensions;
    // The sort is stable, so extensions outside the familiar list, which rank equal, keep the
    // request's order: json, png, mp4 becomes mp4, png, json.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString &a, const QString &b) { return familiarity(a) < familiarity(b); });
    QStringList patterns;
    for (const QString &extension : ordered)
        patterns.append(QStringLiteral("*.") + extension);
    QString words = listed(kinds);
    // The return for an empty request guarantees at least one kind, so there is a first letter to
    // raise.
    words[0] = words[0].toUpper();
    return words + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}
