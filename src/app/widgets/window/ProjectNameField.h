#pragma once

// The toolbar's first item: the project's name as a flat field that reads like a label until it is
// clicked (it takes focus only by click). Return or leaving it hands the text to
// renameCurrentProject(), which renames only a workspace project; the field then shows the
// project's name again, whatever came of it. Escape restores the name and leaves the field.
//
// Threads: main thread.

#include <QLineEdit>

class AppState;

class ProjectNameField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ProjectNameField(AppState &state, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A field's background only while it is being edited.
    void showFieldBackground(bool shown);
    void commit();
    void showName();

    AppState &m_state;
};
