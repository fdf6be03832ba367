#pragma once

// One line of a name or address: ended with "…" when it does not fit, so that a long name never
// widens its view beyond what its layout gives it. Its ideal width is the whole line's. text() is
// always the whole text; line breaks in it show as spaces. Main thread.

#include <QWidget>

class OneLineText : public QWidget
{
    Q_OBJECT

public:
    explicit OneLineText(const QFont &font, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The line as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
