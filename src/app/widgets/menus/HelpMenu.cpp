/*
 * Adds the single About item, whose handler starts a detached coroutine that shows the
 * application's name and version through the dialog service.
 */
#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/state/EditorServices.h"
#include "editor/state/StatePointer.h"
#include "platform/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

QCoro::Task<> showAbout(StatePointer state)
{
    // The task gets a StatePointer instead of a reference and ends quietly when the state is gone.
    if (!state)
        co_return;
    AlertRequest about;
    about.title = QStringLiteral("About Vistrel");
    // The version main() gives the application from the project's declaration.
    about.message = QStringLiteral("Vistrel %1").arg(QCoreApplication::applicationVersion());
    about.buttons = {QStringLiteral("OK")};
    about.style = AlertRequest::Style::informational;
    co_await editorServices(*state).dialogs().alert(about);
}

} // namespace

void fillHelpMenu(QMenu &menu, AppState &state)
{
    addItem(menu, QStringLiteral("About Vistrel"), {}, [&state] { Async::detach(showAbout(&state)); });
}
