// A project document's bytes, read as every opening of a project.json, a ".vsl" document or the
// recovery file reads them. A document the reader accepts writes back, and that text reads again
// to the same project and writes the same text.
#include "FuzzTarget.h"
#include "model/project/ProjectDocument.h"

std::optional<QString> fuzz::projectDocument(const QByteArray &input)
{
    const Result<ProjectDocument> first = ProjectDocument::read(input);
    if (!first)
        return first.error().message.isEmpty() ? std::optional(QStringLiteral("a refusal without a sentence"))
                                               : std::nullopt;
    const Result<QByteArray> written = first->data();
    if (!written)
        return QStringLiteral("an accepted document cannot be written: ") + written.error().message;
    const Result<ProjectDocument> second = ProjectDocument::read(*written);
    if (!second)
        return QStringLiteral("a written document does not read back: ") + second.error().message;
    if (!(second->project == first->project))
        return QStringLiteral("a written document reads back as another project");
    const Result<QByteArray> rewritten = second->data();
    if (!rewritten || *rewritten != *written)
        return QStringLiteral("a written document writes back as other text");
    return std::nullopt;
}
