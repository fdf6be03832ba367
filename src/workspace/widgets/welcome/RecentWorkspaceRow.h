#pragma once
#include "kit/widgets/text/ElidedText.h"

// One recent workspace in the start view: the folder's symbol, its name and where it is, "Locate…"
// when it has gone missing, and a remove button that forgets it (the folder itself is left alone).
// A right click offers "Reveal in File Manager" for a present folder and "Remove from List".
//
// Presence is asked of the disk each time the row paints; nothing is cached or watched, so a
// folder that comes back shows as present at the next paint.
//
// Threads: main thread. Actions go to the workspace commands on the editor state given.

#include <QUrl>
#include <QWidget>

#include <optional>

class AppState;
namespace kit {
class ElidedText;
}
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

class RecentWorkspaceRow : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the row.
    RecentWorkspaceRow(AppState &state, const QUrl &folder, QWidget *parent = nullptr);

    QUrl folder() const { return m_folder; }
    // Whether the row shows its folder as present, as of its last paint.
    bool showsPresent() const { return m_present.value_or(false); }
    QString subtitle() const;

    QPushButton *openButton() const { return m_open; }
    // Shown only while the folder is missing.
    QPushButton *locateButton() const { return m_locate; }
    QToolButton *removeButton() const { return m_remove; }

    // The context menu for the folder as it is now; the caller owns it.
    QMenu *makeContextMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showPresence(bool present);
    void showHover(bool hovering);
    void forget();

    AppState &m_state;
    QUrl m_folder;
    std::optional<bool> m_present;
    bool m_hovering = false;
    QPushButton *m_open;
    QLabel *m_symbol;
    kit::ElidedText *m_subtitle;
    QPushButton *m_locate;
    QToolButton *m_remove;
};
