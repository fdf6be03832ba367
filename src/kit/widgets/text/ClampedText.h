#pragma once

// Text wrapped onto at most a given number of lines: what runs past the last one is cut with an
// ellipsis at that line's end, so a long title never pushes its neighbours away or shows clipped
// halfway through a line. Top-aligned; its height follows its width (as many lines as the text
// takes there, up to the limit). While cut, its tooltip is the whole text.
//
// Threads: main thread.

#include <QStringList>
#include <QWidget>

namespace kit {

class ClampedText : public QWidget
{
    Q_OBJECT

public:
    ClampedText(const QFont &font, int maxLines, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The lines as drawn at `width`, the last one ending in "…" when the text runs on.
    QStringList linesAt(int width) const;
    bool isClamped() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Laid
    {
        QStringList lines;
        bool cut = false;
    };

    Laid layOut(int width) const;
    void updateToolTip();

    int m_maxLines;
    QString m_text;
};

} // namespace kit
