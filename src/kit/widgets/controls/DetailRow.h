#pragma once

// A read-only row: the label (11 px, secondary tone), a flexible space of at least 8, and the
// value (11 px monospaced, primary tone) on one line. A value too long for the row loses its
// middle to an ellipsis, so its start and end stay visible. Main thread.

#include <QWidget>

class DetailRow : public QWidget
{
    Q_OBJECT

public:
    explicit DetailRow(const QString &label, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    // The value as drawn at the row's current width.
    QString shownValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int valueWidth() const;

    QString m_label;
    QString m_value;
};
