// Which file an imported media asset refers to. Copying files into a workspace project belongs to
// the workspace layer; until a workspace can be attached, no open project has a project folder,
// and a file is used where it lies, as it is outside a workspace project.

#include "ImportCommands.h"

QCoro::Task<Result<QUrl>> localize(AppState &state, QUrl file)
{
    Q_UNUSED(state)
    co_return file;
}
