// A workspace style file's bytes (caption-styles.json or text-styles.json), read as the style
// store reads them when the workspace opens or the file changes on disk. A file the reader accepts
// writes back, and that text reads again to the same default and styles.
#include "FuzzTarget.h"
#include "styles/StyleFile.h"

std::optional<QString> fuzz::styleFile(const QByteArray &input)
{
    const Result<StyleFile> first = StyleFile::decoded(input);
    if (!first)
        return first.error().message.isEmpty() ? std::optional(QStringLiteral("a refusal without a sentence"))
                                               : std::nullopt;
    const std::optional<QByteArray> written = first->encoded();
    if (!written)
        return QStringLiteral("an accepted style file cannot be written");
    const Result<StyleFile> second = StyleFile::decoded(*written);
    if (!second)
        return QStringLiteral("a written style file does not read back: ") + second.error().message;
    if (second->defaultID != first->defaultID || second->styles != first->styles)
        return QStringLiteral("a written style file reads back as other styles");
    return std::nullopt;
}
