#pragma once

// The clip inspector's content for a placeholder slot: a header in which the slot is named and
// annotated, the drawing of the slot, the lock note, "Details" and "Replace".
//
// The name and note fields hold drafts that reach the project only when a field is submitted
// (Return) or loses focus, through the editor's rename and note commands; those ignore an
// unchanged or blank name, so Return and then leaving the field makes one step. The drafts are
// filled from the slot when another slot is shown, and again when the stored name or note changes
// while its field does not have focus; while a field has focus its text is the person's alone,
// against an undo too. They are never written back from the trimmed result.
//
// A locked track disables both fields and the replace button; deselect stays usable. Main thread.

#include "inspectors/InspectorRows.h"

#include <QUuid>
#include <QWidget>

class AppState;
class DetailRow;
class QLabel;
class QLineEdit;
class QPushButton;
class SlotDrawing;
class NoteEdit;

class PlaceholderSections : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderSections(AppState &state, QWidget *parent = nullptr);

    void showClip(const InspectedClip &inspected);

    QLineEdit *nameField() const { return m_name; }
    NoteEdit *noteField() const { return m_note; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *header();
    QWidget *details();
    QWidget *replace();
    void showDrafts(const Clip &clip);
    void commitName();
    void commitNote();

    AppState &m_state;
    std::optional<QUuid> m_clipID;
    QString m_storedName;
    QString m_storedNote;
    QLineEdit *m_name = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_kind = nullptr;
    NoteEdit *m_note = nullptr;
    SlotDrawing *m_drawing = nullptr;
    QWidget *m_lock = nullptr;
    QLabel *m_lockText = nullptr;
    QList<DetailRow *> m_details;
    QPushButton *m_replace = nullptr;
    QLabel *m_replaceNote = nullptr;
};
