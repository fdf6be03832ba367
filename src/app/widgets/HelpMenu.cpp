/*
 * Fills the help menu with one entry that shows program name and version through the state's
 * dialog service, as a detached coroutine. The entry holds the state by reference, so the state
 * must outlive the menu.
 */
#include "MenuContents.h"
#include "MenuItems.h"
#include "editor/AppState.h"
#include "platform/DialogService.h"

#include <QMenu>
#include <QPointer>

namespace {

QCoro::Task<> showAbout(QPointer<AppState> state)
{
    if (!state)
        co_return;
    AlertRequest about;
    about.title = QStringLiteral("About Vistrel");
    about.message = QStringLiteral("Vistrel %1").arg(QStringLiteral(VISTREL_VERSION));
    about.buttons = {QStringLiteral("OK")};
    about.style = AlertRequest::Style::informational;
    co_await state->dialogs().alert(about);
}

} // namespace

void fillHelpMenu(QMenu &menu, AppState &state)
{
    addItem(menu, QStringLiteral("About Vistrel"), {}, [&state] { Async::detach(showAbout(&state)); });
}
