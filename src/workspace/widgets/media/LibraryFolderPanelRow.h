#pragma once

// A media folder that is a Tessaline library, as the Video sheet lists it: on the tinted card, the
// application's icon, the folder's name with the "Tessaline library" badge, its path with the home
// folder as "~" and what being recognized means; then "Open in Tessaline" and a stop button. The
// open button's help says whether it opens the application or, without it, its download page;
// that is looked up when the row is made, and the sheet makes its rows anew when it redraws.
//
// The row only asks: the sheet opens the library and stops using the folder.
//
// Threads: main thread.

#include "workspace/widgets/sidebar/LibraryCard.h"

#include <QUrl>

class QPushButton;
class QToolButton;

class LibraryFolderPanelRow : public LibraryCard
{
    Q_OBJECT

public:
    explicit LibraryFolderPanelRow(const QUrl &folder, QWidget *parent = nullptr);

    QUrl folder() const { return m_folder; }
    QString detail() const { return m_detail; }
    QPushButton *openButton() const { return m_open; }
    QToolButton *stopButton() const { return m_stop; }

signals:
    void openRequested(const QUrl &folder);
    void stopRequested(const QUrl &folder);

private:
    QWidget *makeTexts();

    QUrl m_folder;
    QString m_detail;
    QPushButton *m_open;
    QToolButton *m_stop;
};
