#pragma once

// One section of a grouped settings form: a header, a rounded card holding the rows one under the
// other with a hairline between them, and a footer note that wraps.
//
// Threads: main thread.

#include <QString>
#include <QWidget>

class QVBoxLayout;

class FormSection : public QWidget
{
    Q_OBJECT

public:
    FormSection(const QString &header, const QString &footer, QWidget *parent = nullptr);

    // Adds `row` at the end of the card; the section takes it over.
    void addRow(QWidget *row);

private:
    QWidget *m_card;
    QVBoxLayout *m_rows;
};
