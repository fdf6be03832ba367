#pragma once

// The frame every sheet shares: a window-modal dialog over its window drawn as a card (rounded
// corners, a faint edge, the window colour) without the desktop's title bar, its title as the
// heading at the top with an optional subtitle under it, and the sheet's content below. It hangs
// from the top of its window's content (below the window's menu bar and toolbars), centred
// across it, and while it shows the window under it is dimmed, so the sheet reads as in front of
// it. The window title is
// the sheet's title, for the task list and for tools that find windows by it.
//
// Subclasses add their content to content(); the frame owns the outer layout and margins.
//
// Threads: main thread.

#include <QDialog>

class QLabel;
class QVBoxLayout;

namespace kit {

class SheetFrame : public QDialog
{
    Q_OBJECT

public:
    SheetFrame(const QString &title, QWidget *parent);

    QString title() const;
    void setTitle(const QString &title);
    QString subtitle() const;
    // An empty subtitle hides its line.
    void setSubtitle(const QString &subtitle);
    // The column under the heading, `Spacing::large` apart by default.
    QVBoxLayout *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void hangFromWindowTop();

    QLabel *m_title;
    QLabel *m_subtitle;
    QVBoxLayout *m_content;
};

} // namespace kit
