#pragma once

// A track header's name area when it is not being renamed: the kind icon and the name on one line,
// white on the active track and grey otherwise, cut short with an ellipsis when it is too long.
// Line breaks in a name are drawn as spaces, so a name never takes more than its line.
//
// Threads: main thread.

#include <QAbstractButton>

class TrackNameButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TrackNameButton(QWidget *parent = nullptr);

    void setName(const QString &name, const QString &icon, double nameWidth);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The name as drawn in `width` points: on one line, elided at its end.
    QString shownName() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_icon;
    bool m_active = false;
};
