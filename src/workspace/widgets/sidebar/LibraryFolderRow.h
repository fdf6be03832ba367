#pragma once

// A media folder that is a Tessaline library, in the sidebar's list: Tessaline's icon, the folder's
// name over the "Tessaline library" badge, and a remove button dim until the pointer is over the
// row, on the tinted library card. Its tooltip says the library is recognized and gives the full
// path; a right click offers "Open in Tessaline", "Reveal in File Manager" and "Remove".
//
// Threads: main thread. Removing goes to removeMediaFolderChecked(), which asks first when videos
// use the library's clips.

#include "kit/widgets/text/ElidedText.h"
#include "workspace/widgets/sidebar/LibraryCard.h"

#include <QUrl>

class AppState;
namespace kit {
class ElidedText;
}
class QMenu;
class QToolButton;

class LibraryFolderRow : public LibraryCard
{
    Q_OBJECT

public:
    // `state` must outlive the row.
    LibraryFolderRow(AppState &state, const QUrl &folder, QWidget *parent = nullptr);

    QUrl folder() const { return m_folder; }
    QString name() const;
    QToolButton *removeButton() const { return m_remove; }
    // The remove symbol's opacity: full while the pointer is over the row, 35 % otherwise.
    double removeOpacity() const { return m_hovering ? 1.0 : 0.35; }

    // The context menu; the caller owns it.
    QMenu *makeContextMenu();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showHover(bool hovering);

    AppState &m_state;
    QUrl m_folder;
    bool m_hovering = false;
    kit::ElidedText *m_name;
    QToolButton *m_remove;
};
