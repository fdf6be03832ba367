/*
 * Supplies the parts folder rows share: the remove button and its icon, the menu actions and the
 * displayed name. Removal runs as a detached coroutine, so remove() returns without a result.
 */
#include "workspace/widgets/sidebar/FolderRowParts.h"

#include "editor/state/StatePointer.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/desktop/FileReveal.h"
#include "platform/process/Async.h"
#include "workspace/media/MediaFolderCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

// Owns its copy of the folder, because the reference given to remove() may be gone before the
// removal ends.
QCoro::Task<> removeChecked(StatePointer state, QUrl folder)
{
    if (state)
        co_await removeMediaFolderChecked(*state, std::move(folder));
}

} // namespace

namespace FolderRowParts {

// Sets no icon; the button stays blank until showRemoveHover() is called for it.
QToolButton *removeButton(const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(16, 16);
    button->setIconSize(QSize(11, 11));
    button->setToolTip(tooltip);
    kit::setButtonRole(*button, kit::ButtonRole::plain);
    return button;
}

void showRemoveHover(QToolButton &button, bool hovering)
{
    button.setIcon(kit::Icons::pixmap(u"xmark.circle.fill", 11,
                                      kit::colour(kit::Colour::textSecondary, hovering ? 1.0 : 0.35),
                                      button.devicePixelRatioF()));
}

void remove(AppState &state, const QUrl &folder)
{
    Async::detach(removeChecked(&state, folder));
}

// The path and the folder are captured by value, but `state` by reference, so it must outlive the
// menu. Both actions use the menu as parent and receiver and go away with it.
void addFolderActions(QMenu &menu, AppState &state, const QUrl &folder)
{
    const QString path = QDir::cleanPath(localPath(folder));
    menu.addAction(QStringLiteral("Reveal in File Manager"), &menu, [path] { FileReveal::reveal(path); });
    menu.addAction(QStringLiteral("Remove"), &menu, [&state, folder] { remove(state, folder); });
}

// Cleaning drops a trailing slash, after which QFileInfo would find no name: "/srv/clips/" gives
// "clips". The root itself still gives an empty string.
QString folderName(const QUrl &folder)
{
    return QFileInfo(QDir::cleanPath(localPath(folder))).fileName();
}

} // namespace FolderRowParts
