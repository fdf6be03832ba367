#pragma once

// One line of text cut with an ellipsis when it does not fit, so a long name or path never widens
// its view beyond what its layout gives it: at the end for names, in the middle for paths so both
// ends stay readable. While cut, its tooltip is the whole text. Its ideal width is the whole
// line's. text() is always the whole text; line breaks in it show as spaces.
//
// Threads: main thread.

#include <QWidget>

namespace kit {

class ElidedText : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedText(Qt::TextElideMode mode = Qt::ElideRight, QWidget *parent = nullptr);
    ElidedText(const QFont &font, Qt::TextElideMode mode, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The line as drawn at the current width.
    QString shownText() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();

    Qt::TextElideMode m_mode;
    QString m_text;
};

} // namespace kit
