#pragma once

// A switch with its label, at the small control size: the title (after a symbol when it has one)
// above an optional caption in the secondary tone that wraps onto as many lines as it needs, and
// the switch (Switch.h) at the trailing edge. Its objectName is its title.
//
// Only a person's click on the switch, or the space key on it, reaches `toggled`; setChecked()
// shows a value without telling it, so model updates never run a command again. Disabled, the
// title, caption and switch dim.
//
// Threads: main thread.

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace kit {

class Switch;

class SwitchRow : public QWidget
{
    Q_OBJECT

public:
    explicit SwitchRow(const QString &title, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const;
    // An empty caption hides the caption line.
    void setCaption(const QString &caption);
    QString caption() const;
    // The symbol drawn before the title, by its name in the symbol table.
    void setSymbol(const QString &symbol);
    QString symbol() const { return m_symbol; }
    QAbstractButton *button() const;

signals:
    void toggled(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void tone();

    QString m_symbol;
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_caption;
    Switch *m_switch;
};

} // namespace kit
