#pragma once

// A button that opens its menu at once and says so with a chevron after its title, in a column of
// its own: the style's arrow in the bottom corner would sit on the title of a narrow button. It is
// a bordered button (ButtonRoles.h) of the kit's control height, so it matches the push buttons
// beside it.
//
// Threads: main thread.

#include <QToolButton>

namespace kit {

class PullDownButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PullDownButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kit
