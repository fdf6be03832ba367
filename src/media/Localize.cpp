// Which file an imported media asset refers to. Copying files into a workspace project belongs to
// the workspace layer, reached through the state's workspace port (editor/ports/EditorPorts.h); without a
// workspace a file is used where it lies, as it is outside a workspace project.

#include "ImportCommands.h"
#include "editor/state/AppState.h"

QCoro::Task<Result<LocalFile>> localize(AppState &state, QUrl file)
{
    return state.ports().workspace.localize(state, std::move(file));
}
