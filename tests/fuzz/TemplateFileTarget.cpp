// A template file's bytes, read as importing a template file or a workspace's template.json reads
// them. A template the reader accepts writes back, and that text reads again to the same template.
#include "FuzzTarget.h"
#include "templates/Template.h"

std::optional<QString> fuzz::templateFile(const QByteArray &input)
{
    const auto first = Template::read(std::string_view(input.constData(), input.size()));
    if (!first)
        return Template::describe(first.error()).isEmpty()
            ? std::optional(QStringLiteral("a refusal without a sentence"))
            : std::nullopt;
    const Result<QByteArray> written = first->data();
    if (!written)
        return QStringLiteral("an accepted template cannot be written: ") + written.error().message;
    const auto second = Template::read(std::string_view(written->constData(), written->size()));
    if (!second)
        return QStringLiteral("a written template does not read back: ") + Template::describe(second.error());
    if (!(*second == *first))
        return QStringLiteral("a written template reads back as another template");
    return std::nullopt;
}
