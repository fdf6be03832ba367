#pragma once

// One of the sidebar's large action buttons: a symbol in a 20-wide frame, a semibold title and,
// at the far end, a shortcut's label, on a rounded fill of white at 7 %. The shortcut text is a
// label only: the menu commands own the keys. The button has no hover or pressed look. Main
// thread.

#include <QAbstractButton>

class WelcomeAction : public QAbstractButton
{
    Q_OBJECT

public:
    WelcomeAction(const QString &title, const QString &symbol, const QString &shortcut,
                  QWidget *parent = nullptr);

    QString symbolName() const { return m_symbol; }
    QString shortcutText() const { return m_shortcut; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QString m_shortcut;
};
