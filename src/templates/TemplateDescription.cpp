#include "Template.h"

using namespace Qt::StringLiterals;

namespace {

// " (at texts.[2].duration)", or nothing for a fault of the whole text.
QString location(const QStringList &path)
{
    if (path.isEmpty())
        return {};
    return u" (at %1)"_s.arg(path.join(u'.'));
}

} // namespace

QString Template::describe(const TemplateReadError &error)
{
    if (error.kind == TemplateReadError::Kind::missingKey)
        return u"%1 is missing%2."_s.arg(error.detail, location(error.path));
    return error.detail + location(error.path);
}

QString Template::describe(const Error &error)
{
    return error.message;
}
