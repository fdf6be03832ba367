#pragma once

// A text that wraps onto as many lines as its width needs and is never cut: at word boundaries
// where it can, anywhere inside a word longer than the line, so that no text (a long error, a
// device name without spaces) widens its view. Line breaks in the text start new lines. Its
// height follows its width (heightForWidth), so layouts give it the lines it needs.
//
// Threads: main thread.

#include <QWidget>

class QTextLayout;

class WrappingText : public QWidget
{
    Q_OBJECT

public:
    explicit WrappingText(const QFont &font, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColour(const QColor &colour);
    // Each line's place across the width; leading unless set.
    void setAlignment(Qt::Alignment alignment);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines of `width` and gives the height they take.
    qreal layOut(QTextLayout &layout, int width) const;
    int naturalWidth() const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
