#pragma once

// One of the New Video sheet's two start choices, as a card over its whole rectangle: a symbol
// (accent when selected), a semibold title over a wrapping line of explanation, on a rounded fill
// tinted with the accent while selected and white at 4 % otherwise. Checkable; the sheet keeps the
// two cards exclusive. Main thread.

#include <QAbstractButton>

class StartCard : public QAbstractButton
{
    Q_OBJECT

public:
    StartCard(const QString &title, const QString &symbol, const QString &body, QWidget *parent = nullptr);

    QString body() const { return m_body; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect bodyRect(int width) const;

    QString m_symbol;
    QString m_body;
};
