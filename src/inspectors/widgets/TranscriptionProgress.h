#pragma once

// The row that stands for a track's subtitle buttons while a transcription runs: a small turning
// indicator and the status text (11 px, secondary tone), 8 apart. Main thread.

#include <QWidget>

class QLabel;

class TranscriptionProgress : public QWidget
{
    Q_OBJECT

public:
    explicit TranscriptionProgress(QWidget *parent = nullptr);

    void setStatus(const QString &status);
    QString status() const;

private:
    QLabel *m_status;
};
