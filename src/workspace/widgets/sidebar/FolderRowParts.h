#pragma once

// What the sidebar's two kinds of media-folder row share: the remove button drawn by hover, the
// folder actions of their context menus, and a folder's name. Main thread.

#include <QString>
#include <QUrl>

class AppState;
class QMenu;
class QToolButton;
class QWidget;

namespace FolderRowParts {

// A plain 16 × 16 button for the "xmark.circle.fill" symbol, with this tooltip.
QToolButton *removeButton(const QString &tooltip, QWidget *parent);
// The symbol at 11 in the secondary colour, full while `hovering`, else at 35 %.
void showRemoveHover(QToolButton &button, bool hovering);

// Stops using the folder in place, asking first when videos use its files.
void remove(AppState &state, const QUrl &folder);
// Adds "Reveal in File Manager" and "Remove" for the folder to the menu.
void addFolderActions(QMenu &menu, AppState &state, const QUrl &folder);

// The folder's last path component.
QString folderName(const QUrl &folder);

} // namespace FolderRowParts
