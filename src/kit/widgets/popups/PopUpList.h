#pragma once

// A pop-up list: a combo box whose open list stands beside it and inside the screen's available
// area (PopUpPlacement.h), shows at most as many rows as fit in the kit's tallest pop-up and
// scrolls the rest under a thin scroll bar, as the kit's scroll areas do. Its rows are drawn as the
// kit's menus draw theirs, the shown row checked, a row's subtitle under its title (PopUpRows.h).
//
// A pull-down is the same list under a fixed title: the closed list always reads the title in the
// text's colour and may be made as narrow as its whole title, no narrower; a chosen row is
// reported through activated() without becoming the current one, which stays none. Only a row
// chosen in the open list is chosen: the wheel passes on to what holds the list, and the keys that
// would step to a row or find one by its letters open the list or pass on.
//
// Threads: main thread.

#include <QComboBox>

namespace kit {

class PopUpList : public QComboBox
{
    Q_OBJECT

public:
    explicit PopUpList(QWidget *parent = nullptr);

    // A non-empty title makes the list a pull-down under it; an empty one a pop-up again.
    void setPullDownTitle(const QString &title);
    bool isPullDown() const { return !m_pullDownTitle.isEmpty(); }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString m_pullDownTitle;
};

} // namespace kit
