#pragma once

// The drawing of a placeholder slot: a black rounded rectangle (96 x 170 for a video slot,
// 140 x 96 for sound) with a dashed white outline and the slot's stored name in its middle.
// Main thread.

#include <QWidget>

class SlotDrawing : public QWidget
{
    Q_OBJECT

public:
    explicit SlotDrawing(QWidget *parent = nullptr);

    void show(const QSize &frame, const QString &name);
    QString name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_frame;
    QString m_name;
};
