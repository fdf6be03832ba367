#pragma once

// The transport bar's icon button: a flat 28-point square showing a symbol of the views' table
// in white, with a tooltip. Main thread.

#include <QToolButton>

class TransportButton : public QToolButton
{
public:
    TransportButton(const QString &name, const QString &symbol, const QString &help,
                    QWidget *parent = nullptr);

    // Shows another symbol (the play button's play and pause).
    void setSymbol(const QString &symbol);
    const QString &symbol() const { return m_symbol; }

private:
    QString m_symbol;
};
