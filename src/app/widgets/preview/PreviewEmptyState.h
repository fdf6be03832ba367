#pragma once

// The preview area's invitation while the project holds no clip: a dashed frame, "Drop your clips
// here", a line on what to bring, an import button and a record button, and the keys of both.
//
// The import button is the default button but carries no key: the File menu's Ctrl+I runs the
// same command, and two actions on one key would be ambiguous, so neither would fire.
//
// Threads: main thread.

#include <QWidget>

class AppState;
class QPushButton;

class PreviewEmptyState : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewEmptyState(AppState &state, QWidget *parent = nullptr);

    QPushButton *importButton() const { return m_import; }
    QPushButton *recordButton() const { return m_record; }

private:
    QWidget *buttonRow(AppState &state);

    QPushButton *m_import = nullptr;
    QPushButton *m_record = nullptr;
};
