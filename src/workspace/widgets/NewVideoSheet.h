#pragma once

// The New Video sheet's frame: shown while AppState::newVideoSheet is set, it holds only a close
// button until its form (name, brief, canvas, structure) is built. Main thread.

#include <QDialog>

class NewVideoSheet : public QDialog
{
    Q_OBJECT

public:
    explicit NewVideoSheet(QWidget *parent = nullptr);
};
