#pragma once

// A switch-style toggle at the small control size, with its label: the title (12 px, after a
// symbol when it has one) above an optional caption (10 px, secondary tone, wrapping onto as many
// lines as it needs), and the switch at the trailing edge. Its objectName is its title.
//
// Only a person's click on the switch reaches `toggled`; setChecked() shows a value without
// telling it, so model updates never run a command again. Disabled, the title, caption and switch
// dim. Main thread.

#include <QWidget>

class QAbstractButton;
class QLabel;

class SwitchToggle : public QWidget
{
    Q_OBJECT

public:
    explicit SwitchToggle(const QString &title, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const;
    // An empty caption hides the caption line.
    void setCaption(const QString &caption);
    QString caption() const;
    // The symbol drawn before the title, by its name in the symbol table.
    void setSymbol(const QString &symbol);
    QString symbol() const { return m_symbol; }
    QAbstractButton *button() const { return m_switch; }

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
    QAbstractButton *m_switch;
};
