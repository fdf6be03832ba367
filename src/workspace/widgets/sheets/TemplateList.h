#pragma once

// The five built-in structures to start a video from, in their fixed order, as one rounded list:
// each row a button with a circle (a check while it is the selection), the structure's title over
// its one-line description, and its summary ("5 shots · 31 s") at the end; dividers between rows.
// Exactly one row is the selection. Main thread.

#include "templates/BuiltInStructure.h"

#include <QList>
#include <QWidget>

class QAbstractButton;

class TemplateList : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateList(BuiltInStructure selection, QWidget *parent = nullptr);

    BuiltInStructure selection() const { return m_selection; }
    void setSelection(BuiltInStructure structure);
    // In the structures' order.
    QList<QAbstractButton *> rows() const { return m_rows; }

signals:
    void selectionChanged(BuiltInStructure structure);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BuiltInStructure m_selection;
    QList<QAbstractButton *> m_rows;
};
