#pragma once

// The Clone Reel sheet's progress panel: one row for each of the four stages a clone passes,
// "Fetching the reel", "Watching it", "Planning the video" and "Building the project", in a faint
// rounded card. A row shows how its stage stands against the cloner's: a green check for a stage
// passed (every row once the clone is done), a red cross for the stage that failed, a turning
// spinner for the stage at work, an empty circle for a stage to come. The row of the current stage
// is semibold; rows up to it are in the primary colour, the later ones in the secondary.
//
// The panel only shows what it is given (setStage()); the sheet gives it the cloner's stage and
// whether the cloner holds an error. Threads: main thread.

#include "templates/ReelCloner.h"

#include <QList>
#include <QWidget>

class QLabel;
class Spinner;

// How one row looks.
struct StageRowLook
{
    enum class Mark { passed, failed, working, waiting };
    Mark mark = Mark::waiting;
    bool semibold = false;
    bool primary = false; // else the secondary colour

    bool operator==(const StageRowLook &) const = default;
};

// The row of stage `row` while the cloner is at `current`, holding an error or not.
StageRowLook stageRowLook(ReelCloner::Stage row, ReelCloner::Stage current, bool failed);

class CloneProgressRow : public QWidget
{
    Q_OBJECT

public:
    CloneProgressRow(ReelCloner::Stage stage, QWidget *parent = nullptr);

    void setLook(const StageRowLook &look);
    const StageRowLook &look() const { return m_look; }
    QLabel *title() const { return m_title; }

private:
    StageRowLook m_look;
    QLabel *m_mark;
    Spinner *m_spinner;
    QLabel *m_title;
};

class CloneProgressPanel : public QWidget
{
    Q_OBJECT

public:
    // The stages that have rows, in their order.
    static const QList<ReelCloner::Stage> &stages();
    static QString title(ReelCloner::Stage stage);

    explicit CloneProgressPanel(QWidget *parent = nullptr);

    void setStage(ReelCloner::Stage current, bool failed);
    CloneProgressRow *row(int index) const { return m_rows.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<CloneProgressRow *> m_rows;
};
