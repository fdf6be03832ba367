#pragma once

// Tessaline's icon in a square of `size`: the application's own icon when its desktop entry names
// one that can be drawn, else the "books.vertical.fill" symbol at 0.6 × size in the library tint,
// centred. The entry is looked up again at every paint, so installing or removing Tessaline shows
// at the next one. Main thread.

#include <QWidget>

class LibraryIcon : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryIcon(int size, QWidget *parent = nullptr);

    // The picture as it would be painted now, for the screen `widget` shows on.
    static QPixmap picture(int size, const QWidget &widget);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
};
