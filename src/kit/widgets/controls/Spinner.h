#pragma once

// The small circular busy indicator: a 16-point arc that turns while it is shown, in the views'
// secondary white. Main thread.

#include <QTimer>
#include <QWidget>

class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_turn;
    int m_angle = 0;
};
