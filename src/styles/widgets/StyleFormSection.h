#pragma once

// One group of the style editor's form: an optional header above a rounded panel whose rows are
// parted by hairlines. The panel alone is what a section's switch disables: its rows stay visible
// with their values, greyed, while the header's switch stays usable.
//
// Threads: main thread.

#include <QWidget>

class QVBoxLayout;

class StyleFormSection : public QWidget
{
    Q_OBJECT

public:
    // `header` may be null: a group without a header.
    explicit StyleFormSection(QWidget *header, QWidget *parent = nullptr);

    void addRow(QWidget *row);
    QWidget *panel() const { return m_panel; }

private:
    QWidget *m_panel = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

// A form row: the title on the leading side, `control` on the trailing side.
QWidget *styleFormRow(const QString &title, QWidget *control, QWidget *parent = nullptr);
// A group header of plain secondary text.
QWidget *styleFormHeader(const QString &title, QWidget *parent = nullptr);
