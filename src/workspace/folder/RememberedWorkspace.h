#pragma once

// The workspace the editor attaches again at its next launch, kept under "workspace.path" in the
// editor's own preferences store (the profile's, when one is set). "library.path", the key's old
// name, is read while the new one is absent and removed by every change.
//
// Threads: main thread, like the store.

#include <QUrl>

#include <optional>

namespace Workspace {

std::optional<QUrl> url();
// Remembers the folder, or with none forgets the remembered one.
void setUrl(const std::optional<QUrl> &folder);

} // namespace Workspace
