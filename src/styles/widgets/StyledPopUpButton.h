#pragma once

// A pop-up or pull-down button whose menu rows show a look. Main thread.

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct StyledMenuItem
{
    QString id;
    QString title;
    std::optional<QFont> font;   // the title drawn in this font
    QImage image;                // null: no image
    bool checked = false;
};
struct StyledMenuSection
{
    QString title;               // empty: no header row
    QList<StyledMenuItem> items;
};
struct StyledMenuExtra
{
    QString title;
    std::function<void()> action;
};
struct StyledMenu                // the button's whole value
{
    QList<StyledMenuSection> sections;
    std::optional<QString> selection;
    std::optional<QString> pullDownTitle;   // present: a pull-down with this fixed title
    QList<StyledMenuExtra> extras;
    std::function<void(const QString &id)> onSelect;
};

class StyledPopUpButton : public QWidget
{
    Q_OBJECT
public:
    explicit StyledPopUpButton(StyledMenu menu, QWidget *parent = nullptr);
    // The signature rule: an unchanged signature leaves the built menu alone.
    void setMenu(StyledMenu menu);
    const StyledMenu &menu() const;

private:
    StyledMenu m_menu;
};
