#pragma once

// The template.json a project made from a template keeps in its folder, read back.

#include "FileWrites.h"
#include "templates/Template.h"

#include <optional>

namespace fixtures {

inline std::optional<Template> keptTemplate(const QString &projectFolder)
{
    const QByteArray bytes = readAll(projectFolder + QStringLiteral("/template.json"));
    const auto read = Template::read(std::string_view(bytes.constData(), size_t(bytes.size())));
    return read ? std::optional<Template>(*read) : std::nullopt;
}

} // namespace fixtures
