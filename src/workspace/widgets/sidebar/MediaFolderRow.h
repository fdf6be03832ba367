#pragma once
#include "kit/widgets/text/ElidedText.h"

// One ordinary media folder in the sidebar: a folder symbol (an orange warning while the folder is
// missing), the folder's name cut in the middle, and a remove button that is dim until the pointer
// is over the row. The tooltip is the full path, with " is missing" after it for a missing
// folder; a right click offers "Reveal in File Manager" and "Remove", also for a missing folder.
//
// Presence is asked of the disk each time the row paints; nothing is cached or watched.
//
// Threads: main thread. Removing goes to removeMediaFolderChecked(), which asks first when videos
// use the folder's files.

#include <QUrl>
#include <QWidget>

#include <optional>

class AppState;
namespace kit {
class ElidedText;
}
class QLabel;
class QMenu;
class QToolButton;

class MediaFolderRow : public QWidget
{
    Q_OBJECT

public:
    // `state` must outlive the row.
    MediaFolderRow(AppState &state, const QUrl &folder, QWidget *parent = nullptr);

    QUrl folder() const { return m_folder; }
    // Whether the row shows its folder as present, as of its last paint.
    bool showsPresent() const { return m_present.value_or(false); }
    QString name() const;
    QToolButton *removeButton() const { return m_remove; }
    // The remove symbol's opacity: full while the pointer is over the row, 35 % otherwise.
    double removeOpacity() const { return m_hovering ? 1.0 : 0.35; }

    // The context menu; the caller owns it.
    QMenu *makeContextMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showPresence(bool present);
    void showHover(bool hovering);

    AppState &m_state;
    QUrl m_folder;
    std::optional<bool> m_present;
    bool m_hovering = false;
    QLabel *m_symbol;
    kit::ElidedText *m_name;
    QToolButton *m_remove;
};
