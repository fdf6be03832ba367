#pragma once

// A media folder as the Video sheet lists it: the folder symbol, its name and its path with the
// home folder as "~", and a stop button. A folder that is gone stays listed with an orange
// triangle and "Missing" in place of its path, and can still be stopped. Whether it exists is
// asked of the disk when the row is made; the sheet makes its rows anew when it redraws.
//
// Threads: main thread.

#include <QUrl>
#include <QWidget>

class QToolButton;

class FolderPanelRow : public QWidget
{
    Q_OBJECT

public:
    FolderPanelRow(const QUrl &folder, bool exists, QWidget *parent = nullptr);

    QUrl folder() const { return m_folder; }
    bool isMissing() const { return !m_exists; }
    // The line under the name: the shortened path, or "Missing".
    QString detail() const { return m_detail; }
    QToolButton *stopButton() const { return m_stop; }

signals:
    void stopRequested(const QUrl &folder);

private:
    QUrl m_folder;
    bool m_exists;
    QString m_detail;
    QToolButton *m_stop;
};
