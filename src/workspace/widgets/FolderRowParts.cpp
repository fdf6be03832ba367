/*
 * Supplies the parts that folder rows share: a small remove button with its hover look, the menu
 * actions and the shown name. The menu's Remove goes through remove(), which starts the checked
 * removal as a detached task and returns without waiting for it.
 */
#include "FolderRowParts.h"

#include "WelcomeLook.h"
#include "editor/AppState.h"
#include "model/CanonicalPath.h"
#include "platform/Async.h"
#include "platform/FileReveal.h"
#include "workspace/MediaFolderCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

// The folder is a copy because the caller's reference may be gone before the detached task ends.
QCoro::Task<> removeChecked(QPointer<AppState> state, QUrl folder)
{
    if (state)
        co_await removeMediaFolderChecked(*state, std::move(folder));
}

} // namespace

namespace FolderRowParts {

QToolButton *removeButton(const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(16, 16);
    button->setIconSize(QSize(11, 11));
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tooltip);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

// Also gives the button its first icon: removeButton() sets none, so a row must call this once
// with false before any hovering.
void showRemoveHover(QToolButton &button, bool hovering)
{
    button.setIcon(
        WelcomeLook::symbol(u"xmark.circle.fill", 11, WelcomeLook::secondary(hovering ? 1.0 : 0.35), button));
}

void remove(AppState &state, const QUrl &folder)
{
    Async::detach(removeChecked(&state, folder));
}

void addFolderActions(QMenu &menu, AppState &state, const QUrl &folder)
{
    const QString path = QDir::cleanPath(localPath(folder));
    // The menu is the context of both actions, so their handlers go away with it.
    menu.addAction(QStringLiteral("Reveal in File Manager"), &menu, [path] { FileReveal::reveal(path); });
    // The state is captured by reference and must outlive the menu; the folder is copied.
    menu.addAction(QStringLiteral("Remove"), &menu, [&state, folder] { remove(state, folder); });
}

QString folderName(const QUrl &folder)
{
    return QFileInfo(QDir::cleanPath(localPath(folder))).fileName();
}

} // namespace FolderRowParts
