#pragma once

// A row of the kit's segment buttons of which one is chosen, for a choice among a few short titles.
// Each segment carries an id; chosen() tells a user's choice, and
// setCurrent() shows a choice without telling it.
//
// Threads: main thread.

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

class SegmentedPicker : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedPicker(QWidget *parent = nullptr);

    void addSegment(const QString &title, int id);
    void setCurrent(int id);
    // The chosen segment's id; -1 while none is.
    int current() const;
    QAbstractButton *segment(int id) const;

signals:
    void chosen(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QButtonGroup *m_group = nullptr;
};
