#pragma once

// The Settings window's Keywords tab: the words sent with the audio so they are transcribed
// correctly. A column at most 640 x 560 points with its padding, placed like every Settings pane's
// (account/widgets/SettingsColumn.h): two notes, the list of keywords in stored order ("No keywords
// yet" over it while empty), and a row with the entry field, "Add" and "Remove". The list and the
// field draw a border, as they stand on the window's own background.
//
// addKeyword() (Add, or Return in the field) trims spaces and tabs from both ends of the entry;
// an empty result, or one the list already holds exactly (letter case counts), is ignored and the
// field keeps its text; otherwise the keyword is appended and the field emptied. "Add" is enabled
// while the trimmed entry is not empty. The selection is a keyword's text: "Remove" takes every
// entry equal to it (a hand-edited file may hold one twice) and clears the selection; it is
// disabled without one. The list's delete action (Delete or Backspace on the list) removes the
// selected row alone. Nothing else is done to a keyword: a ":2" suffix, a line break or a very long
// text is stored as typed.
//
// Every change is written to the settings at once; the list follows the settings, so a file read
// back shows at once. Nothing is reported.
//
// Threads: main thread. The settings must outlive the view.

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TranscriptionSettings;

class KeywordsSettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit KeywordsSettingsView(TranscriptionSettings &settings, QWidget *parent = nullptr);

    void addKeyword();
    const std::optional<QString> &selection() const { return m_selection; }

    QListWidget *list() const { return m_list; }
    QLabel *emptyNote() const { return m_empty; }
    QLineEdit *entryField() const { return m_entry; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeEntryRow();
    void showKeywords();
    void selectionChanged();
    void removeSelected();
    void deleteSelectedRow();
    void updateButtons();

    TranscriptionSettings &m_settings;
    std::optional<QString> m_selection;
    bool m_showing = false;
    QListWidget *m_list;
    QLabel *m_empty;
    QLineEdit *m_entry = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};
