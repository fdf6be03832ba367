#pragma once

// A labelled number field: the label (11 px, secondary), a 58-wide field with right-aligned
// monospaced text, and a suffix (10 px, tertiary). It commits a typed value on Return and when it
// loses keyboard focus.
//
// Invariants
// - The field shows the caller's value as "%.1f" in the C locale, except while it has focus:
//   then outside changes leave the person's text alone.
// - `commit` runs at most once per Return or focus loss, only with a finite number that differs
//   from the value, and only when the text differs from what the field last showed, so that
//   tabbing through a field never rounds what the project holds. A text that does not parse
//   brings the value back.
// - Once focus has left, the field shows the formatted value again, even when the caller ignored
//   the commit.
//
// Threads: main thread.

#include <QWidget>

#include <functional>

class QLineEdit;

class NumberField : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString label;
        QString suffix;
        std::function<void(double)> commit;
    };

    explicit NumberField(Config config, QWidget *parent = nullptr);

    void setValue(double value);
    double value() const { return m_value; }
    QLineEdit *edit() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void submit();
    void show(const QString &text);

    Config m_config;
    double m_value = 0;
    QString m_shown;
    QLineEdit *m_edit;
};
