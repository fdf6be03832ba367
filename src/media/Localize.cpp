// Which file an imported media asset refers to. Copying files into a workspace project belongs to
// the workspace layer, reached through the editor's hooks; without it a file is used where it
// lies, as it is outside a workspace project.

#include "ImportCommands.h"
#include "editor/EditorHooks.h"

QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file)
{
    if (const auto &hook = editorHooks().localize)
        co_return co_await hook(state, std::move(file));
    co_return LocalFile {std::move(file)};
}
