#pragma once

// A titled group of a sidebar's rows: the title in capitals (10 px bold, secondary tone) over the
// rows, 8 apart. Always expanded: no disclosure, nothing remembered. The section's objectName is
// its title as the caller wrote it. Main thread.

#include <QWidget>

class QLabel;
class QVBoxLayout;

class SidebarSection : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarSection(const QString &title, QWidget *parent = nullptr);

    // Appends a row; the section takes it over. Buttons pass Qt::AlignLeft to keep their own width.
    void addRow(QWidget *row, Qt::Alignment alignment = {});
    QString shownTitle() const;

private:
    QLabel *m_title;
    QVBoxLayout *m_layout;
};
