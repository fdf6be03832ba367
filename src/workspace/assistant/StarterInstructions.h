#pragma once

// The starter text of CLAUDE.md, the coding assistant's instruction file in a workspace: a heading
// with the workspace's name, a pointer to the guide, and, when the workspace says what is made in
// it, that line. Written once when the file is missing; after that the file is the user's, and a
// workspace that is given its about text only updates a file that is still exactly the starter.

#include <QString>

#include <optional>

namespace Workspace {

inline const QString assistantInstructionsName = QStringLiteral("CLAUDE.md");

QString starterClaude(const QString &name, const std::optional<QString> &about);

} // namespace Workspace
